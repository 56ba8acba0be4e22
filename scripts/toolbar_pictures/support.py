# Pictures of the support commands: undo and redo, the checks, selection, snapping and the drawing aids, the
# reference points and units, and the inquiry commands.
from .canvas import HEIGHT, registry, arrow, arrow_head, write, column, beam, cross_badge

PICTURES, picture = registry()

UNDO = '''
...n............
..nn............
.nnnnnnnnnn.....
nnnnnnnnnnnn....
.nn.......nnn...
..n........nn...
............nn..
............nn..
............nn..
...........nn...
..........nnn...
......nnnnnn....
......nnnnn.....'''


def mirrored(art):
    return '\n'.join(row[::-1] for row in art.strip('\n').split('\n'))


@picture(13600)  # Undo
def undo(img):
    img.art(1, 1, UNDO)


@picture(13610)  # Redo
def redo(img):
    img.art(0, 1, mirrored(UNDO))


@picture(11540)  # Lokal Undo: only the running command's last step
def local_undo(img):
    img.art(0, 0, '''
..n.........
.nn.........
nnnnnnnn....
.nn.....n...
..n......n..
.........n..
........n...
....nnnn....''')
    img.fill(9, 9, 15, 14, 'w'); img.rect(9, 9, 15, 14, 'k')
    img.line(10, 13, 14, 10, 'R')


@picture(13680)  # Geometri Kontrolü
def geometry_check(img):
    column(img, 1, 2); column(img, 10, 2)
    beam(img, 4, 9, 3)
    column(img, 1, 10)
    img.line(3, 5, 2, 9, 'd')
    img.ellipse(11, 10, 3, 3, 'n', filled='C'); img.ellipse(11, 10, 3, 3, 'n')
    img.line(13, 12, 15, 14, 'k'); img.px(14, 14, 'k'); img.px(15, 13, 'k')


@picture(13690)  # Boş Düğüm Noktalarını Sil
def delete_empty_nodes(img):
    img.line(0, 3, 6, 3, 'k'); img.fill(5, 2, 7, 4, 'B')
    img.ellipse(11, 3, 2, 2, 'B')
    img.ellipse(3, 10, 2, 2, 'B')
    cross_badge(img, 9, 8)
    img.art(1, 8, '''
R...R
.R.R.
..R..
.R.R.
R...R''')


@picture(13980)  # Kontur Hesapla
def compute_contour(img):
    for x, y in ((2, 2), (11, 2), (2, 10), (11, 10)):
        column(img, x, y)
    img.rect(1, 1, 14, 13, 'R')
    img.rect(0, 0, 15, 14, 'R')
    img.line(4, 3, 10, 3, 'd'); img.line(4, 11, 10, 11, 'd')


def marquee(img, c='n'):
    for x in range(1, 15, 2):
        img.px(x, 1, c); img.px(x, 13, c)
    for y in range(1, 14, 2):
        img.px(1, y, c); img.px(14, y, c)


@picture(11210)  # Hepsini Seç
def select_all(img):
    marquee(img)
    img.fill(3, 3, 7, 7, 'B'); img.rect(3, 3, 7, 7, 'n')
    img.ellipse(10, 9, 2, 2, 'n', filled='B')


@picture(11220)  # Hiçbirisini Seçme
def select_none(img):
    marquee(img, 'd')
    img.rect(3, 3, 7, 7, 'k')
    img.ellipse(10, 9, 2, 2, 'k')


@picture(11230)  # Seçimi Ters Çevir
def invert_selection(img):
    marquee(img)
    img.rect(3, 3, 7, 7, 'k')
    img.ellipse(10, 9, 2, 2, 'n', filled='B')
    img.line(4, 11, 8, 11, 'R'); img.line(8, 11, 7, 10, 'R'); img.line(8, 11, 7, 12, 'R')
    img.line(4, 11, 5, 10, 'R'); img.line(4, 11, 5, 12, 'R')


@picture(11160)  # Dik
def ortho(img):
    img.line(3, 1, 3, 12, 'k'); img.line(3, 12, 14, 12, 'k')
    img.rect(3, 9, 6, 12, 'R')
    arrow_head(img, 3, 1, 'u', 'k', 1); arrow_head(img, 14, 12, 'r', 'k', 1)


def dots(img, c='n'):
    for y in range(2, 15, 3):
        for x in range(1, 16, 3):
            img.px(x, y, c)


@picture(11170)  # Izgaraya Kilitlen
def grid_snap(img):
    dots(img)
    img.line(7, 4, 7, 10, 'R'); img.line(4, 8, 10, 8, 'R')
    img.rect(6, 7, 8, 9, 'R')


@picture(11180)  # Izgarayı Çiz
def grid_display(img):
    dots(img)
    img.rect(0, 0, 15, 14, 'd')


@picture(11340)  # Düğüm Noktalarına Kilitlen
def node_snap(img):
    img.line(1, 7, 14, 7, 'k'); img.line(7, 1, 7, 13, 'k')
    img.rect(5, 5, 9, 9, 'R')
    img.fill(6, 6, 8, 8, '.')
    img.px(7, 7, 'k')


@picture(11370)  # Düğüm Noktalarını Çiz
def node_display(img):
    img.line(0, 4, 15, 4, 'd'); img.line(0, 11, 15, 11, 'd')
    img.line(4, 0, 4, 14, 'd'); img.line(11, 0, 11, 14, 'd')
    for x, y in ((4, 4), (11, 4), (4, 11), (11, 11)):
        img.ellipse(x, y, 1, 1, 'B', filled='B')


@picture(11350)  # Gelişmiş Yakalama
def advanced_snap(img):
    # a magnet pulling the cursor onto the lines
    img.art(0, 0, '''
RRR.RRR
RRR.RRR
RR...RR
RR...RR
.RRRRR.
..RRR..''')
    img.fill(0, 0, 2, 0, 'w'); img.fill(4, 0, 6, 0, 'w')
    img.line(3, 14, 15, 2, 'k'); img.line(8, 14, 15, 7, 'k')
    img.rect(9, 6, 13, 10, 'R')


def snap_target(img, x, y):
    img.rect(x - 2, y - 2, x + 2, y + 2, 'R')


@picture(11250)  # Orta Nokta
def snap_middle(img):
    img.line(1, 12, 14, 12, 'k')
    img.line(1, 10, 1, 14, 'k'); img.line(14, 10, 14, 14, 'k')
    img.art(5, 3, '''
RRRRR
R...R
.R.R.
..R..''')
    img.px(7, 12, 'R')


@picture(11260)  # Uç Nokta
def snap_end(img):
    img.line(1, 13, 11, 3, 'k')
    snap_target(img, 11, 3)


@picture(11270)  # Kesişim
def snap_intersection(img):
    img.line(1, 12, 14, 3, 'k'); img.line(1, 3, 14, 12, 'k')
    img.art(5, 5, '''
R...R
.R.R.
..k..
.R.R.
R...R''')


@picture(11280)  # En Yakın Nokta
def snap_nearest(img):
    img.ellipse(7, 9, 6, 6, 'k', 0, 180)
    img.art(2, 1, '''
RRRRR
.R.R.
..R..
.R.R.
RRRRR''')


@picture(13450)  # Dik Referans
def perpendicular_reference(img):
    img.line(0, 12, 15, 12, 'k')
    img.line(7, 1, 7, 12, 'R')
    img.rect(7, 9, 10, 12, 'R')
    img.fill(6, 0, 8, 2, 'B')


@picture(13460)  # Paralel Referans
def parallel_reference(img):
    img.line(0, 11, 11, 2, 'k')
    img.dashed(4, 14, 15, 5, 'R', 2, 1)
    img.px(4, 14, 'R')
    img.art(9, 10, '''
.k..k
k..k.''')


@picture(13060)  # Lokal Nokta Tanımla
def define_local_point(img):
    arrow(img, 5, 10, 14, 10, 'R', 2)
    arrow(img, 5, 10, 5, 1, 'g', 2)
    img.fill(4, 9, 6, 11, 'k')
    img.px(1, 13, 'k'); img.px(2, 12, 'k'); img.px(3, 11, 'k')


@picture(11530)  # X Lokal
def local_x(img):
    arrow(img, 1, 11, 14, 11, 'R', 2)
    img.fill(0, 10, 2, 12, 'k')
    write(img, 6, 2, 'X', 'R')


@picture(11520)  # Y Lokal
def local_y(img):
    arrow(img, 3, 13, 3, 1, 'g', 2)
    img.fill(2, 12, 4, 14, 'k')
    write(img, 8, 5, 'Y', 'g')


@picture(11360)  # Yapıştırırken Koordinat Al
def paste_takes_coordinates(img):
    img.box(0, 1, 7, 11, 'o')
    img.fill(2, 0, 5, 2, 'd'); img.rect(2, 0, 5, 2, 'k')
    img.box(3, 5, 9, 11, 'w')
    img.line(10, 14, 15, 14, 'R'); img.line(10, 9, 10, 14, 'g')
    img.fill(9, 13, 11, 15, 'k')
    img.px(14, 10, 'k'); img.px(13, 11, 'k'); img.px(15, 11, 'k'); img.px(14, 12, 'k')


@picture(11410)  # Hızlı Çizim Modu
def fast_drawing(img):
    img.art(2, 0, '''
......kkkkk
.....kYYYk.
....kYYYk..
...kYYYk...
..kYYYYkkk.
.kYYYYYYYk.
.kkkkYYYk..
....kYYk...
...kYYk....
..kYYk.....
..kYk......
.kYk.......
.kk........
.k.........''')
    img.line(9, 13, 15, 13, 'n'); img.line(11, 11, 15, 11, 'n')


@picture(11550)  # santimetre
def centimetres(img):
    write(img, 4, 0, 'CM', 'n')
    img.box(0, 7, 15, 13, 'Y')
    for x in range(2, 15, 2):
        img.line(x, 8, x, 9 if x % 4 else 10, 'k')


@picture(11560)  # metre
def metres(img):
    write(img, 6, 0, 'M', 'n')
    img.box(0, 7, 15, 13, 'Y')
    for x in (1, 14):
        img.line(x, 8, x, 11, 'k')
    img.line(7, 8, 7, 10, 'k')


@picture(13360)  # Tamam
def finish(img):
    img.art(1, 2, '''
...........gg
..........ggg
.........ggg.
........ggg..
gg.....ggg...
ggg...ggg....
.ggg.ggg.....
..ggggg......
...ggg.......
....g........''')


@picture(13160)  # Seçenek: an option handed to the running command
def command_option(img):
    img.box(0, 2, 15, 12, 'w')
    for y, on in ((4, True), (8, False)):
        img.ellipse(3, y + 1, 1, 1, 'k')
        if on:
            img.px(3, y + 1, 'k')
        img.line(6, y + 1, 13, y + 1, 'n')


@picture(14340)  # Eskiz Modu
def sketch_mode(img):
    pts = [(1, 10), (2, 8), (3, 7), (4, 7), (5, 8), (6, 10), (7, 11), (8, 10), (9, 7), (10, 4), (11, 3)]
    img.polyline(pts, 'k')
    x0, y0 = 3, 14
    for i in range(9):
        img.px(x0 + 2 + i, y0 - 2 - i, 'Y'); img.px(x0 + 3 + i, y0 - 2 - i, 'o')
        img.px(x0 + 2 + i, y0 - 3 - i, 'k'); img.px(x0 + 4 + i, y0 - 2 - i, 'k')
    img.px(x0, y0, 'k'); img.px(x0 + 1, y0 - 1, 'k'); img.px(x0 + 1, y0, 'k'); img.px(x0, y0 - 1, 'k')
    img.px(x0 + 11, y0 - 11, 'R'); img.px(x0 + 12, y0 - 10, 'R')


@picture(13650)  # Alan
def inquire_area(img):
    outline = [(1, 12), (3, 2), (12, 1), (14, 9), (8, 13)]
    for y in range(HEIGHT):
        xs = []
        for (x0, y0), (x1, y1) in zip(outline, outline[1:] + outline[:1]):
            if (y0 <= y < y1) or (y1 <= y < y0):
                xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
        xs.sort()
        for a, b in zip(xs[::2], xs[1::2]):
            img.line(round(a), y, round(b), y, 'C')
    img.polyline(outline, 'k', closed=True)
    write(img, 5, 5, 'M', 'n')
    img.px(9, 4, 'n'); img.px(10, 4, 'n'); img.px(10, 5, 'n'); img.px(9, 6, 'n'); img.px(10, 6, 'n')
    img.clear(9, 5, 9, 5)


@picture(13660)  # Uzaklık
def inquire_distance(img):
    img.fill(0, 5, 15, 10, 'Y')
    img.rect(0, 5, 15, 10, 'k')
    for x in range(2, 15, 2):
        img.line(x, 6, x, 7 if x % 4 else 8, 'k')
    arrow(img, 2, 2, 13, 2, 'R', 1); arrow(img, 13, 2, 2, 2, 'R', 1)
    img.line(1, 1, 1, 4, 'R'); img.line(14, 1, 14, 4, 'R')


def magnifier(img, inside):
    img.line(9, 9, 13, 13, 'k'); img.line(10, 9, 14, 13, 'k'); img.line(9, 10, 13, 14, 'k')
    img.ellipse(6, 6, 5, 5, 'k', filled='C')
    inside(img)


@picture(13800)  # Obje Bul
def find_object(img):
    magnifier(img, lambda i: write(i, 3, 4, 'K1', 'n'))


@picture(40012)  # Obje Bilgisi Al
def object_info(img):
    column(img, 1, 1, 5, 'd'); img.rect(1, 1, 5, 5, 'k')
    img.box(6, 4, 15, 14, 'Y')
    img.px(10, 6, 'n'); img.fill(10, 8, 10, 12, 'n'); img.px(9, 8, 'n'); img.line(9, 12, 11, 12, 'n')


@picture(13070)  # Objeden Ayarları Al
def settings_from_object(img):
    img.box(0, 0, 6, 6, 'd'); img.line(0, 0, 6, 6, 'k'); img.line(6, 0, 0, 6, 'k')
    img.box(8, 6, 15, 14, 'w'); img.line(9, 7, 14, 7, 'n')
    img.line(10, 10, 13, 10, 'k'); img.line(10, 12, 13, 12, 'k')
    # a dropper carries the settings from the object into the dialog
    arrow(img, 4, 8, 8, 12, 'R', 2)


@picture(13740)  # Obje Adlandır
def order_names(img):
    for k, x in enumerate((0, 6, 12)):
        column(img, x, 9, 3)
    write(img, 0, 2, 'K1', 'n')
    write(img, 10, 2, '2', 'n')
    img.art(7, 2, '''
..
..''')
    arrow(img, 2, 7, 12, 7, 'R', 1)
