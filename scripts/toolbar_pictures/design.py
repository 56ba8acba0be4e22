# Pictures of the reinforced-concrete design sheets: each member kind with its bars in red.
from .canvas import registry

PICTURES, picture = registry()

BAR = 'R'


@picture(12420)  # Döşeme Donatıları
def slab_rebars(img):
    img.box(0, 0, 15, 14, 'Y')
    for y in (4, 10):
        img.line(1, y, 14, y, BAR)
        img.px(1, y - 1, BAR); img.px(14, y - 1, BAR)
    for x in (4, 11):
        img.line(x, 1, x, 13, BAR)


@picture(12370)  # Kiriş Donatıları
def beam_rebars(img):
    img.box(0, 3, 15, 11, 'd')
    img.line(1, 4, 14, 4, BAR); img.line(1, 10, 14, 10, BAR)
    for x in range(2, 15, 3):
        img.line(x, 4, x, 10, BAR)
    img.fill(0, 12, 2, 14, 'k'); img.fill(13, 12, 15, 14, 'k')
    img.fill(0, 0, 2, 2, 'k'); img.fill(13, 0, 15, 2, 'k')


@picture(12440)  # Nervür Donatıları
def ribbed_rebars(img):
    img.fill(0, 2, 15, 4, 'Y'); img.rect(0, 2, 15, 4, 'k')
    for x in (1, 9):
        img.box(x, 4, x + 5, 12, 'Y')
        img.fill(x + 2, 10, x + 3, 11, BAR)
        img.line(x + 1, 3, x + 4, 3, BAR)


@picture(12450)  # Kaset Donatıları
def waffle_rebars(img):
    img.box(0, 0, 15, 14, 'Y')
    for k in (4, 10):
        img.fill(k - 1, 1, k + 1, 13, 'o'); img.fill(1, k - 1, 14, k + 1, 'o')
    for k in (4, 10):
        img.line(k, 1, k, 13, BAR); img.line(1, k, 14, k, BAR)


@picture(12390)  # Kolon Donatıları
def column_rebars(img):
    img.box(1, 1, 14, 13, 'd')
    img.rect(3, 3, 12, 11, BAR)
    for x, y in ((3, 3), (11, 3), (3, 10), (11, 10), (7, 3), (7, 10)):
        img.fill(x, y, x + 1, y + 1, 'k')
    img.line(4, 4, 6, 6, BAR)


@picture(12460)  # Panel Donatıları
def panel_rebars(img):
    img.box(0, 3, 15, 11, 'd')
    for x in range(2, 15, 3):
        img.px(x, 5, 'k'); img.px(x, 9, 'k')
    img.line(1, 5, 14, 5, BAR); img.line(1, 9, 14, 9, BAR)
    img.line(1, 5, 1, 9, BAR); img.line(14, 5, 14, 9, BAR)
    for x in range(2, 15, 3):
        img.px(x, 5, 'k'); img.px(x, 9, 'k')


@picture(12400)  # Sürekli Temel Donatıları
def strip_rebars(img):
    img.art(0, 1, '''
.....kkkkkk.....
.....kddddk.....
.....kdRRdk.....
.....kdRRdk.....
.....kdRRdk.....
.....kdRRdk.....
.....kdRRdk.....
.kkkkkdRRdkkkkk.
.kddddRddRddddk.
.kdRRRRRRRRRRdk.
.kdRddddddddRdk.
.kdRRRRRRRRRRdk.
.kkkkkkkkkkkkkk.''')


@picture(12410)  # Tekil Temel Donatıları
def footing_rebars(img):
    img.fill(5, 0, 10, 5, 'd'); img.rect(5, 0, 10, 5, 'k')
    img.polyline([(5, 5), (1, 8), (1, 13), (14, 13), (14, 8), (10, 5)], 'k', closed=True)
    for y in range(6, 13):
        for x in range(2, 14):
            if img.rows[y][x] == '.' and img.rows[y][:x].count('k') >= 1 and 'k' in img.rows[y][x:]:
                img.px(x, y, 'd')
    img.line(2, 11, 13, 11, BAR)
    img.line(2, 9, 2, 11, BAR); img.line(13, 9, 13, 11, BAR)
    for x in range(3, 13, 2):
        img.px(x, 12, BAR)
    img.line(6, 1, 6, 10, BAR); img.line(9, 1, 9, 10, BAR)


@picture(12380)  # Bağ Kirişi Donatıları
def tie_beam_rebars(img):
    img.box(0, 2, 4, 12, 'w'); img.box(11, 2, 15, 12, 'w')
    img.fill(1, 5, 3, 9, 'k'); img.fill(12, 5, 14, 9, 'k')
    img.box(4, 4, 11, 10, 'd')
    img.line(2, 5, 13, 5, BAR); img.line(2, 9, 13, 9, BAR)
    for x in (6, 8, 10):
        img.line(x, 5, x, 9, BAR)


@picture(12430)  # Radye Döşeme Donatıları
def raft_rebars(img):
    img.box(0, 0, 15, 14, 'g')
    for k in (3, 7, 11):
        img.line(1, k, 14, k, BAR)
        img.line(k + 1, 1, k + 1, 13, BAR)


@picture(11720)  # Donatı Seçimi: the diameters to choose from
def rebar_selection(img):
    img.box(0, 0, 15, 14, 'w')
    img.fill(1, 1, 14, 2, 't')
    for radius, y in ((0, 3), (1, 6), (2, 11)):
        img.ellipse(3, y, radius, radius, BAR, filled=BAR)
        img.line(7, y, 13, y, 'n')
    img.rect(0, 0, 15, 14, 'k')
