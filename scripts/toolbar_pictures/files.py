# Pictures of the project, file, window and help commands.
from .canvas import registry, page, window_frame, arrow, arrow_head, write

PICTURES, picture = registry()


@picture(11290)  # Yeni Proje
def new_project(img):
    page(img)
    img.art(0, 0, '''
.Y.
YYY
.Y.''')


OPEN_FOLDER = '''
..........kkk...
.........k...k.k
..............kk
.kkkk........kkk
kYwYwk..........
kwYwYwkkkkkkkk..
kYwYwYwYwYwYwk..
kwYwYkkkkkkkkkkk
kYwYkoooooooook.
kwYkoooooooook..
kYkoooooooook...
kkoooooooook....
kkkkkkkkkkk.....'''


@picture(11300)  # Proje Yükle
def open_project(img):
    img.art(0, 1, OPEN_FOLDER)


def closed_folder(img, y=3):
    img.art(0, y, '''
.kkkk..........
kYYYYk.........
kYYYYYkkkkkkkk.
kYYYYYYYYYYYYk.
kYYYYYYYYYYYYk.
kooooooooooook.
kooooooooooook.
kooooooooooook.
kkkkkkkkkkkkkk.''')


FLOPPY = '''
kkkkkkkkkkkkkk
knnwwwwwwwwnnk
knnwwwwwwwwnnk
knnwwwwwwwwnnk
knnnnnnnnnnnnk
knnnnnnnnnnnnk
knnddddddddnnk
knnddkkddddnnk
knnddkkddddnnk
kknddddddddnnk
kkkkkkkkkkkkkk'''


@picture(11320)  # Projeyi Kaydet
def save_project(img):
    img.art(1, 2, FLOPPY)


@picture(11330)  # Projeyi Yeni İsimle Kaydet
def save_project_as(img):
    img.art(0, 4, FLOPPY)
    img.fill(8, 0, 15, 6, 'w'); img.rect(8, 0, 15, 6, 'k')
    write(img, 9, 1, 'A', 'R')
    img.line(13, 2, 13, 5, 'k')


@picture(11310)  # Projeyi Kapat
def close_project(img):
    closed_folder(img, 4)
    img.art(9, 0, '''
R...R
.R.R.
..R..
.R.R.
R...R''')
    img.art(10, 0, '''
R...R
.R.R.
..R..
.R.R.
R...R''')


def gpd_text(img):
    page(img, 0, 0, 9, 14)
    for y in (5, 7, 9, 11):
        img.line(2, y, 6, y, 'n')
    write(img, 1, 0, 'G', 'R')


@picture(11650)  # GPD Yükle
def load_gpd(img):
    gpd_text(img)
    arrow(img, 15, 8, 10, 8, 'g', 2)
    img.line(15, 7, 11, 7, 'g'); img.line(15, 9, 11, 9, 'g')


@picture(11660)  # GPD Kaydet
def save_gpd(img):
    gpd_text(img)
    arrow(img, 9, 8, 15, 8, 'R', 2)
    img.line(9, 7, 13, 7, 'R'); img.line(9, 9, 13, 9, 'R')


@picture(11680)  # Orv6'dan Proje Oku
def read_previous_generation(img):
    img.fill(0, 0, 8, 10, 'w'); img.rect(0, 0, 8, 10, 'k')
    write(img, 1, 2, '6', 'p')
    img.px(6, 3, 'd'); img.px(6, 5, 'd')
    img.box(8, 6, 15, 14, 'Y')
    img.line(8, 10, 15, 10, 'o')
    arrow(img, 5, 12, 9, 12, 'g', 1)


def settings_sheet(img):
    img.box(0, 1, 9, 13, 'w')
    img.fill(1, 2, 8, 3, 'n')
    for y in (5, 8, 11):
        img.rect(2, y, 3, y + 1, 'k')
        img.line(5, y, 7, y, 'd')
    img.px(2, 5, 'g'); img.px(3, 6, 'g'); img.px(2, 8, 'g'); img.px(3, 9, 'g')


@picture(11470)  # Ayarları Yükle
def load_settings(img):
    settings_sheet(img)
    arrow(img, 15, 7, 10, 7, 'g', 2)
    img.line(15, 6, 12, 6, 'g'); img.line(15, 8, 12, 8, 'g')


@picture(11480)  # Ayarları Kaydet
def save_settings(img):
    settings_sheet(img)
    img.art(9, 6, '''
kkkkkkk
knwwwnk
knnnnnk
kndkdnk
kkkkkkk''')


@picture(13170)  # Çizdir
def print_drawing(img):
    img.art(0, 1, '''
....kkkkkkkk....
....kwwwwwwk....
....kwkkkkwk....
....kwwwwwwk....
.kkkkkkkkkkkkkk.
.kwwwwwwwwwwwwk.
.kddddddddddGdk.
.kddddddddddddk.
.kkkkkkkkkkkkkk.
...kwwwwwwwwk...
...kwkkkkkkwk...
...kwwwwwwwwk...
...kkkkkkkkkk...''')


@picture(11450)  # BMP Yükle
def load_bitmap(img):
    img.box(0, 2, 11, 12, 'C')
    img.fill(1, 8, 10, 11, 'g')
    img.art(1, 5, '''
...G......
..GGG..G..
.GGGGGGGG.''')
    img.ellipse(8, 5, 1, 1, 'Y', filled='Y')
    arrow(img, 15, 14, 15, 9, 'n', 2)
    img.px(14, 14, 'n')


@picture(11440)  # BMP Kaydet
def save_bitmap(img):
    # The picture of "BMP Yükle" going down into a small floppy.
    img.box(0, 0, 10, 9, 'C')
    img.fill(1, 6, 9, 8, 'g')
    img.art(1, 3, '''
...G.....
..GGG..G.
.GGGGGGGG''')
    img.ellipse(7, 3, 1, 1, 'Y', filled='Y')
    img.art(8, 8, '''
kkkkkkkk
knwwwwnk
knwwwwnk
knnnnnnk
kndddnnk
kkkkkkkk''')
    arrow(img, 13, 2, 13, 6, 'n', 2)


@picture(11030)  # Çizdirme Yerleşimi
def print_placement(img):
    img.box(1, 0, 12, 14, 'w')
    img.dashed(3, 3, 10, 3, 'd', 1, 1); img.dashed(3, 11, 10, 11, 'd', 1, 1)
    img.dashed(3, 3, 3, 11, 'd', 1, 1); img.dashed(10, 3, 10, 11, 'd', 1, 1)
    img.fill(4, 4, 9, 10, 'C')
    img.rect(4, 4, 9, 10, 'n')
    arrow(img, 15, 7, 11, 7, 'R', 2)


@picture(11150)  # Proje Çizimleri
def project_drawings(img):
    for k, (x, y) in enumerate(((6, 0), (3, 3), (0, 6))):
        img.box(x, y, x + 9, y + 8, 'w')
        img.fill(x + 1, y + 1, x + 8, y + 1, 'n')
    img.line(2, 11, 7, 9, 'k'); img.rect(2, 9, 7, 13, 'k')
    img.line(2, 13, 7, 9, 'd')


@picture(11430)  # Hepsini Aç
def open_all_windows(img):
    for x, y in ((0, 0), (8, 0), (0, 7), (8, 7)):
        img.box(x, y, x + 7, y + 6, 'w')
        img.line(x + 1, y + 1, x + 6, y + 1, 'n')
    img.fill(3, 4, 4, 5, 'k'); img.fill(11, 11, 12, 12, 'k')


@picture(11630)  # Yeni 2D Çizim Penceresi
def new_drawing_window(img):
    window_frame(img, 0, 2, 13, 14)
    write(img, 2, 6, '2D', 'k')
    img.art(11, 0, '''
.Y.
YYY
.Y.''')


@picture(11590)  # 2 Boyuta Aktar
def export_to_2d(img):
    # a plan window handed over as a flat drawing
    img.box(0, 0, 7, 7, 'w')
    img.fill(1, 1, 6, 1, 'n')
    img.fill(2, 3, 3, 4, 'k'); img.line(4, 4, 5, 4, 'k')
    arrow(img, 6, 9, 9, 12, 'g', 2)
    img.box(8, 7, 15, 14, 'w')
    write(img, 9, 9, '2', 'k')
    img.line(13, 9, 13, 13, 'k')


@picture(12470)  # Hepsini Kapat
def close_all_windows(img):
    for x, y in ((0, 0), (3, 3), (6, 6)):
        img.box(x, y, x + 9, y + 8, 'w')
        img.fill(x + 1, y + 1, x + 8, y + 1, 'n')
    img.art(9, 9, '''
R...R
.R.R.
..R..
.R.R.
R...R''')


@picture(14310)  # Sonraki Pencere
def next_window(img):
    img.box(0, 1, 8, 9, 'w'); img.fill(1, 2, 7, 2, 'd')
    img.box(5, 5, 13, 13, 'w'); img.fill(6, 6, 12, 6, 'n')
    arrow(img, 9, 1, 14, 1, 'g', 1)
    img.line(14, 1, 14, 3, 'g'); arrow_head(img, 14, 4, 'd', 'g', 1)


@picture(14320)  # Önceki Pencere
def previous_window(img):
    img.box(7, 1, 15, 9, 'w'); img.fill(8, 2, 14, 2, 'd')
    img.box(2, 5, 10, 13, 'w'); img.fill(3, 6, 9, 6, 'n')
    arrow(img, 6, 1, 1, 1, 'g', 1)
    img.line(1, 1, 1, 3, 'g'); arrow_head(img, 1, 4, 'd', 'g', 1)


@picture(14270)  # İçerik
def help_contents(img):
    img.art(0, 1, '''
.kkkkkk.kkkkkk..
kwwwwwwkwwwwwwk.
kwnnnnwkwnnnnwk.
kwwwwwwkwwwwwwk.
kwnnnwwkwnnnwwk.
kwwwwwwkwwwwwwk.
kwnnnnwkwnnnnwk.
kwwwwwwkwwwwwwk.
kwnnwwwkwnnnwwk.
kwwwwwwkwwwwwwk.
.kkkkkkkkkkkkk..''')
    img.art(12, 9, '''
.nnn
n..n
..n.
....
..n.''')


@picture(14280)  # Hakkında
def about(img):
    img.ellipse(7, 7, 6, 6, 'n', filled='B')
    img.ellipse(7, 7, 6, 6, 'n')
    img.fill(7, 3, 8, 4, 'w')
    img.fill(7, 6, 8, 11, 'w')
    img.px(6, 6, 'w'); img.px(6, 11, 'w'); img.px(9, 11, 'w')
