# Pictures of the commands that draw drafting objects: lines and curves, texts and labels, library elements and
# bitmaps, hatches, dimensions, elevation marks, sections and the bars of a section detail.
from .canvas import registry, arrow, arrow_head, grip, write, column, hatch, page

PICTURES, picture = registry()

BAR_COLOUR = 'R'


@picture(12560)  # Tek Çizgi
def single_line(img):
    img.line(2, 12, 12, 2, 'k')
    grip(img, 2, 12); grip(img, 12, 2)


@picture(12930)  # Sürekli Çizgi
def polyline(img):
    pts = [(1, 12), (5, 3), (9, 11), (14, 2)]
    img.polyline(pts, 'k')
    for p in pts:
        img.px(*p, 'B')


@picture(12940)  # Dörtgen Çizgi
def rectangle(img):
    img.rect(2, 3, 13, 11, 'k')
    grip(img, 2, 3); grip(img, 13, 11)


@picture(12950)  # Çember
def circle(img):
    img.ellipse(7, 7, 6, 6, 'k')
    img.px(7, 7, 'R')


@picture(12960)  # Yay
def arc(img):
    img.ellipse(7, 10, 6, 6, 'k', 0, 180)
    img.px(7, 10, 'R')
    img.dashed(7, 10, 13, 10, 'd', 1, 1)


@picture(12970)  # Yay-3 Noktadan
def arc_three_points(img):
    img.ellipse(7, 10, 6, 6, 'k', 0, 180)
    grip(img, 1, 10); grip(img, 7, 4); grip(img, 13, 10)


def control_polygon(img, pts, closed=False):
    img.polyline(pts, 'd', closed)
    for p in pts:
        img.fill(p[0] - 1 if p[0] > 0 else 0, p[1], p[0], p[1], 'B')


BEZIER = [(1, 12), (3, 7), (5, 5), (8, 5), (10, 7), (12, 9), (14, 8)]
BEZIER_CONTROL = [(1, 12), (4, 2), (11, 13), (14, 8)]


@picture(13990)  # Bezier Eğrisi
def bezier(img):
    img.polyline(BEZIER_CONTROL, 'd')
    img.polyline([(1, 12), (2, 9), (4, 7), (7, 7), (10, 9), (12, 10), (14, 8)], 'k')
    for p in BEZIER_CONTROL:
        grip(img, *p)


@picture(14000)  # NURBS Eğrisi
def nurbs(img):
    ctrl = [(1, 13), (3, 2), (8, 12), (12, 2), (14, 12)]
    img.polyline(ctrl, 'd')
    img.polyline([(1, 13), (3, 7), (5, 6), (8, 9), (11, 6), (13, 8), (14, 12)], 'k')
    for p in ctrl:
        img.px(*p, 'R')


@picture(14010)  # Kapalı Bezier Eğrisi
def closed_bezier(img):
    ctrl = [(1, 1), (14, 1), (14, 13), (1, 13)]
    img.polyline(ctrl, 'd', closed=True)
    img.ellipse(7, 7, 5, 4, 'k')
    for p in ctrl:
        grip(img, *p)


@picture(14020)  # Kapalı NURBS Eğrisi
def closed_nurbs(img):
    ctrl = [(7, 0), (14, 5), (12, 14), (2, 14), (0, 5)]
    img.polyline(ctrl, 'd', closed=True)
    img.polyline([(7, 3), (11, 6), (10, 11), (4, 11), (3, 6)], 'k', closed=True)
    for p in ctrl:
        img.px(*p, 'R')


@picture(14330)  # Serbest Çizgi
def freehand(img):
    pts = [(1, 10), (2, 8), (3, 7), (4, 7), (5, 8), (6, 10), (7, 11), (8, 10), (9, 7), (10, 4), (11, 3),
           (12, 4), (13, 6), (14, 7)]
    img.polyline(pts, 'k')


LETTER_A = '''
.....kk.....
.....kk.....
....k.kk....
....k.kk....
...k...kk...
...k...kk...
..kkkkkkkk..
..k.....kk..
.k......kk..
.k.......kk.
kkk.....kkkk'''


@picture(12980)  # Yazı
def text(img):
    img.art(2, 1, LETTER_A)
    img.line(1, 13, 14, 13, 'n')


@picture(13780)  # Text Import
def import_text(img):
    page(img, 0, 0, 8, 12)
    for y in (5, 7, 9):
        img.line(2, y, 6, y, 'n')
    img.art(9, 5, '''
..kk..
..kk..
.k.kk.
.kkkk.
k...kk''')
    arrow(img, 6, 13, 12, 13, 'g', 1)


@picture(12780)  # Etiket
def label(img):
    img.box(5, 1, 15, 7, 'w')
    write(img, 7, 2, 'K', 'n'); write(img, 11, 2, '1', 'n')
    img.line(5, 7, 1, 13, 'k')
    img.fill(0, 12, 2, 14, 'k')


@picture(12990)  # Kütüphane
def library(img):
    img.art(0, 1, '''
.kkk.kkk.kkkk...
.kRk.kGk.kBBk...
.kRk.kGk.kBBk...
.kRk.kGk.kBBk...
.kRk.kGk.kBBk...
.kRk.kGk.kBBk...
.kRk.kGk.kBBk...
.kkk.kkk.kkkk...
kkkkkkkkkkkkkkk.''')
    img.art(10, 8, '''
kkkkk.
kCCCk.
kCCCk.
kkkkk.''')
    img.clear(9, 9, 9, 9)
    img.fill(10, 12, 14, 14, 'C'); img.rect(10, 11, 15, 14, 'k')


@picture(13710)  # Bitmap
def bitmap(img):
    img.box(0, 1, 15, 13, 'C')
    img.fill(1, 9, 14, 12, 'g')
    img.art(1, 5, '''
...G..........
..GGG....G....
.GGGGG..GGG...
GGGGGGGGGGGGG.''')
    img.ellipse(11, 4, 1, 1, 'Y', filled='Y')


@picture(13420)  # Parametrik Tarama
def hatch_parametric(img):
    img.box(1, 2, 14, 12, 'w')
    hatch(img, 2, 3, 13, 11, 'n')


@picture(13400)  # Tarama
def hatch_pattern(img):
    img.box(1, 2, 14, 12, 'w')
    for x in range(3, 14, 3):
        img.line(x, 3, x, 11, 'g')
    for y in range(4, 12, 3):
        img.line(2, y, 13, y, 'g')
    img.rect(1, 2, 14, 12, 'k')


@picture(13430)  # Bitmap Tarama
def hatch_bitmap(img):
    img.fill(1, 2, 14, 12, 'R')
    for y in (4, 7, 10):
        img.line(2, y, 13, y, 'w')
    for row, y in enumerate((2, 5, 8, 11)):
        for x in range(3 + (row % 2) * 3, 14, 6):
            img.line(x, y, x, min(y + 1, 12), 'w')
    img.rect(1, 2, 14, 12, 'k')


def dimension(img, ext_top, ext_bottom, line_y, x0=2, x1=13):
    img.line(x0, ext_top, x0, ext_bottom, 'k')
    img.line(x1, ext_top, x1, ext_bottom, 'k')
    img.line(x0, line_y, x1, line_y, 'n')
    img.line(x0 + 1, line_y + 1, x0 - 1, line_y - 1, 'n')
    img.line(x1 + 1, line_y + 1, x1 - 1, line_y - 1, 'n')


@picture(13270)  # İç Ölçülendirme
def dimension_inside(img):
    img.box(0, 0, 15, 3, 'r'); img.box(0, 11, 15, 14, 'r')
    dimension(img, 4, 10, 7, 3, 12)


@picture(13290)  # Dış Ölçülendirme
def dimension_outside(img):
    img.box(1, 1, 14, 4, 'd')
    column(img, 1, 1, 4, 'k'); column(img, 11, 1, 4, 'k')
    dimension(img, 5, 12, 10, 2, 13)


@picture(13300)  # Serbest Ölçülendirme
def dimension_free(img):
    dimension(img, 9, 14, 11, 1, 14)
    write(img, 2, 3, '250', 'n')


@picture(13310)  # Kesişim Ölçülendirme
def dimension_crossing(img):
    for x in (1, 6, 14):
        img.line(x, 0, x, 14, 'R')
    img.line(0, 11, 15, 11, 'n')
    for x in (1, 6, 14):
        img.line(x - 1, 12, x + 1, 10, 'n')
    img.line(8, 5, 12, 5, 'k'); img.line(2, 5, 4, 5, 'k')


ELEVATION_MARK = '''
kkkkkkkkk
.k.....k.
..k...k..
...k.k...
....k....'''


@picture(12760)  # Kot Ölçülendirme
def elevation_mark(img):
    img.art(3, 5, ELEVATION_MARK)
    img.fill(4, 6, 10, 6, 'w'); img.fill(5, 7, 9, 7, 'w'); img.px(7, 8, 'w')
    img.line(0, 9, 15, 9, 'k')
    write(img, 1, 0, '+30', 'n')


@picture(13380)  # Kesit Kot
def section_elevation_mark(img):
    img.box(0, 10, 15, 14, 'd')
    hatch(img, 1, 11, 14, 13, 'k')
    img.art(3, 4, ELEVATION_MARK)
    img.fill(4, 5, 6, 5, 'k'); img.fill(5, 6, 6, 6, 'k'); img.px(7, 7, 'k')
    img.line(7, 8, 7, 9, 'k')
    write(img, 1, 0, '+3', 'n')
    img.clear(9, 0, 15, 3)


def section_line(img, c='k'):
    img.line(1, 3, 1, 11, c); img.line(14, 3, 14, 11, c)
    img.dashed(1, 7, 14, 7, c, 3, 2)
    img.fill(0, 2, 2, 3, c); img.fill(13, 11, 15, 12, c)
    arrow_head(img, 1, 13, 'd', c, 1)
    arrow_head(img, 14, 1, 'u', c, 1)
    img.line(1, 12, 1, 13, c); img.line(14, 1, 14, 2, c)


@picture(13330)  # Kesit
def section(img):
    img.line(2, 1, 2, 13, 'k'); img.line(13, 1, 13, 13, 'k')
    img.dashed(2, 7, 13, 7, 'k', 3, 1)
    arrow(img, 2, 1, 6, 1, 'R', 1); arrow(img, 13, 13, 9, 13, 'R', 1)
    img.fill(0, 6, 1, 8, 'k'); img.fill(14, 6, 15, 8, 'k')


@picture(13340)  # Kalıp Planı Kesidi
def formwork_section(img):
    img.line(2, 1, 2, 13, 'k'); img.line(13, 1, 13, 13, 'k')
    arrow(img, 2, 1, 6, 1, 'R', 1); arrow(img, 13, 13, 9, 13, 'R', 1)
    img.box(3, 5, 12, 6, 'Y')
    img.fill(4, 7, 5, 9, 'k'); img.fill(10, 7, 11, 9, 'k')


@picture(13350)  # Temel Aplikasyon Planı Kesidi
def foundation_section(img):
    img.line(2, 1, 2, 13, 'k'); img.line(13, 1, 13, 13, 'k')
    arrow(img, 2, 1, 6, 1, 'R', 1); arrow(img, 13, 13, 9, 13, 'R', 1)
    img.fill(6, 3, 8, 7, 'k')
    img.box(3, 8, 11, 10, 'w', 'o')
    hatch(img, 4, 9, 10, 9, 'd', 2)


@picture(12660)  # Kontur Çizgileri
def contour_lines(img):
    img.polyline([(1, 1), (9, 1), (9, 5), (14, 5), (14, 13), (1, 13)], 'R', closed=True)
    img.polyline([(3, 3), (7, 3), (7, 7), (12, 7), (12, 11), (3, 11)], 'p', closed=True)


@picture(14364)  # Etriye
def stirrup(img):
    img.box(1, 1, 14, 13, 'd', 'k')
    img.rect(3, 3, 12, 11, BAR_COLOUR)
    img.line(4, 3, 7, 6, BAR_COLOUR); img.line(3, 4, 6, 7, BAR_COLOUR)
    for x, y in ((4, 4), (10, 4), (4, 9), (10, 9)):
        img.fill(x, y, x + 1, y + 1, 'k')


@picture(14363)  # Çiroz
def cross_tie(img):
    img.box(1, 1, 14, 13, 'd', 'k')
    img.rect(3, 3, 12, 11, 'o')
    for x in (3, 11):
        img.fill(x, 6, x + 1, 7, 'k')
    img.line(3, 8, 12, 8, BAR_COLOUR)
    img.line(3, 8, 2, 6, BAR_COLOUR); img.line(12, 8, 13, 6, BAR_COLOUR)