# Pictures of the commands that draw the structural members: axes, columns, beams, panels, tie beams, slabs and
# their holes and edges, footings, strip foundations, loads and the design axes of slabs.
from .canvas import registry, arrow, arrow_head, axis_line, bubble, column, beam

PICTURES, picture = registry()


def column_section(img, x0=3, y0=3, x1=12, y1=12):
    img.box(x0, y0, x1, y1, 'd')
    img.line(x0, y0, x1, y1, 'k')
    img.line(x1, y0, x0, y1, 'k')


@picture(12820)  # Dikdörtgen Kolon
def rectangular_column(img):
    column_section(img, 2, 4, 13, 10)


def insertion_point(img, x, y):
    img.fill(x - 1, y - 1, x + 1, y + 1, 'R')
    img.px(x, y, 'w')


@picture(12850)  # Kenara Yanaşık Kolon
def column_at_left_middle(img):
    column_section(img, 4, 3, 13, 11)
    img.line(1, 7, 3, 7, 'R')
    insertion_point(img, 4, 7)


@picture(12860)  # Köşeye Yanaşık Kolon
def column_at_top_left(img):
    column_section(img, 4, 4, 13, 13)
    img.line(1, 4, 2, 4, 'R'); img.line(4, 1, 4, 2, 'R')
    insertion_point(img, 4, 4)


@picture(12870)  # Ortalanmış Kolon
def column_at_centre(img):
    column_section(img, 3, 3, 12, 12)
    img.line(7, 0, 7, 2, 'R'); img.line(0, 7, 2, 7, 'R')
    insertion_point(img, 7, 7)


@picture(12840)  # Daire Kolon
def circular_column(img):
    img.ellipse(7, 7, 5, 5, 'k', filled='d')
    img.line(4, 4, 10, 10, 'k'); img.line(10, 4, 4, 10, 'k')


@picture(12830)  # Poligon Kolon
def polygon_column(img):
    img.fill(2, 2, 6, 13, 'd'); img.fill(2, 9, 13, 13, 'd')
    img.polyline([(2, 2), (6, 2), (6, 9), (13, 9), (13, 13), (2, 13)], 'k', closed=True)
    img.line(2, 2, 6, 9, 'k'); img.line(6, 9, 13, 13, 'k')


def beam_between_columns(img, y=7):
    img.fill(0, y - 3, 3, y + 3, 'k')
    img.fill(12, y - 3, 15, y + 3, 'k')
    for x in range(4, 12):
        if x % 3 != 0:
            img.px(x, y - 2, 'k'); img.px(x, y + 2, 'k')
    img.fill(4, y - 1, 11, y + 1, 'w')


@picture(12900)  # Kiriş
def single_beam(img):
    beam_between_columns(img)


@picture(12910)  # Kiriş (one after another)
def continuous_beams(img):
    beam_between_columns(img, 5)
    img.px(2, 12, 'n'); img.px(5, 12, 'n'); img.px(8, 12, 'n')
    arrow(img, 9, 12, 14, 12, 'n', 2)


@picture(13810)  # Panel
def panel(img):
    img.fill(1, 5, 14, 9, 'd')
    for x in range(1, 15, 3):
        img.line(x, 9, x + 4, 5, 'k')
    img.clear(0, 0, 15, 4); img.clear(15, 0, 15, 14); img.clear(0, 10, 15, 14)
    img.rect(1, 5, 14, 9, 'k')


@picture(14170)  # Bağ Kirişi
def tie_beam(img):
    img.box(0, 3, 4, 11, 'w'); img.box(11, 3, 15, 11, 'w')
    img.fill(1, 5, 3, 9, 'k'); img.fill(12, 5, 14, 9, 'k')
    img.line(5, 6, 10, 6, 'k'); img.line(5, 8, 10, 8, 'k')


def strip(img, y0=4, y1=10):
    img.fill(0, y0, 15, y1, 'w')
    for x in range(-6, 16, 3):
        img.line(x, y1, x + (y1 - y0), y0, 'd')
    img.line(0, y0, 15, y0, 'k'); img.line(0, y1, 15, y1, 'k')


@picture(12680)  # Sürekli Temel
def strip_foundation(img):
    strip(img)
    img.fill(5, 5, 9, 9, 'k')


@picture(12690)  # Temel Kirişi (one after another)
def continuous_strip_foundations(img):
    strip(img, 1, 6)
    img.fill(1, 2, 4, 5, 'k'); img.fill(11, 2, 14, 5, 'k')
    img.px(5, 11, 'n'); img.px(7, 11, 'n'); img.px(9, 11, 'n')
    arrow(img, 10, 11, 14, 11, 'n', 1)


def footing_outline(img, x0, y0, x1, y1):
    img.fill(x0, y0, x1, y1, 'w')
    img.rect(x0, y0, x1, y1, 'o')


def small_column(img, x0, y0, x1, y1):
    img.box(x0, y0, x1, y1, 'd')
    img.line(x0, y0, x1, y1, 'k'); img.line(x1, y0, x0, y1, 'k')


@picture(12710)  # Tekil Temel
def single_footing(img):
    for x in range(1, 15, 2):
        img.px(x, 1, 'k'); img.px(x, 13, 'k')
    for y in range(1, 14, 2):
        img.px(1, y, 'k'); img.px(14, y, 'k')
    img.fill(2, 2, 13, 12, 'w')
    small_column(img, 5, 4, 10, 9)


@picture(12720)  # Ortalanmış Tekil Temel
def centred_footing(img):
    footing_outline(img, 1, 1, 14, 13)
    small_column(img, 5, 4, 10, 10)
    img.px(7, 2, 'R'); img.px(7, 12, 'R'); img.px(2, 7, 'R'); img.px(13, 7, 'R')


@picture(12730)  # Köşeye Yanaşık Tekil Temel
def corner_footing(img):
    footing_outline(img, 1, 1, 14, 13)
    small_column(img, 1, 1, 6, 6)
    img.rect(1, 1, 14, 13, 'o')


@picture(12740)  # Kenara Yanaşık Tekil Temel
def edge_footing(img):
    footing_outline(img, 1, 1, 14, 13)
    small_column(img, 1, 4, 6, 10)
    img.rect(1, 1, 14, 13, 'o')


@picture(12590)  # Aks
def axis(img):
    bubble(img, 7, 3, 3)
    img.px(7, 3, 'k')
    for y in range(7, 15):
        if y % 4 != 2:
            img.px(7, y, 'R')


@picture(12670)  # Aks Ofset
def offset_axis(img):
    for x in (3, 11):
        bubble(img, x, 2, 2)
        axis_line(img, x, 5, x, 14)
    arrow(img, 4, 9, 10, 9, 'n', 2)


@picture(12570)  # Döşeme
def slab(img):
    img.box(1, 2, 14, 12, 'Y')
    img.line(3, 7, 12, 7, 'r')
    img.line(3, 7, 5, 5, 'r'); img.line(3, 7, 5, 9, 'r')
    img.line(12, 7, 10, 5, 'r'); img.line(12, 7, 10, 9, 'r')


@picture(13110)  # Döşeme Boşluğu
def slab_hole(img):
    img.box(0, 1, 15, 13, 'Y')
    img.box(5, 4, 11, 10, '.')
    img.line(5, 4, 11, 10, 'k'); img.line(11, 4, 5, 10, 'k')


@picture(14350)  # Döşeme Kenarı
def slab_edge(img):
    img.fill(0, 1, 12, 13, 'Y')
    img.line(0, 1, 12, 1, 'k'); img.line(0, 13, 12, 13, 'k')
    img.fill(12, 0, 14, 14, 'B')
    img.line(13, 0, 13, 14, 'w')


@picture(14190)  # Betonarme Hesap Aksı
def slab_design_axis(img):
    img.box(0, 1, 15, 13, 'Y')
    img.line(7, 1, 7, 13, 'k')
    img.dashed(1, 7, 14, 7, 'R', 3, 1)
    arrow_head(img, 14, 7, 'r', 'R', 2)
    img.px(1, 6, 'R'); img.px(1, 8, 'R')


@picture(14230)  # Noktasal Yük
def point_load(img):
    img.box(0, 10, 15, 13, 'w')
    img.fill(5, 0, 6, 8, 'R')
    img.art(2, 5, '''
...RR...
..RRRR..
.RRRRRR.
..RRRR..
...RR...''')
    img.clear(2, 5, 3, 9); img.clear(8, 5, 9, 9)
    img.art(3, 6, '''
RRRRRR
.RRRR.
..RR..''')


@picture(14240)  # Çizgisel Döşeme Yükü
def line_load(img):
    img.box(0, 11, 15, 14, 'Y')
    img.line(1, 2, 14, 2, 'R')
    for x in (2, 7, 12):
        img.line(x, 2, x, 9, 'R')
        arrow_head(img, x, 9, 'd', 'R', 2)
