# Pictures of the commands that make objects from objects: copy and paste, clone, array, fast copy, explode,
# tangent, and the conversions of lines and slabs into members.
from .canvas import registry, arrow, column

PICTURES, picture = registry()


def sheet(img, x0, y0, x1, y1, lines_from, c='n'):
    img.box(x0, y0, x1, y1, 'w')
    for y in range(lines_from, y1 - 1, 2):
        img.line(x0 + 2, y, x1 - 2, y, c)


@picture(12490)  # Kopyala
def copy(img):
    sheet(img, 1, 1, 8, 10, 3)
    sheet(img, 7, 4, 14, 14, 6)


def clipboard(img):
    img.box(1, 2, 10, 14, 'o')
    img.box(3, 0, 8, 3, 'd')


@picture(12540)  # Yapıştır
def paste(img):
    clipboard(img)
    sheet(img, 6, 6, 14, 14, 8)


@picture(12530)  # Dosyaya Kopyala
def copy_to_file(img):
    sheet(img, 0, 0, 6, 8, 2)
    arrow(img, 4, 10, 8, 10, 'R', 1)
    img.art(8, 6, '''
kkkkkkkk
knwwwwnk
knnnnnnk
knddkdnk
knddkdnk
kkkkkkkk''')


@picture(12550)  # Dosyadan Yapıştır
def paste_from_file(img):
    img.art(0, 0, '''
kkkkkkkk
knwwwwnk
knnnnnnk
knddkdnk
knddkdnk
kkkkkkkk''')
    arrow(img, 4, 8, 7, 11, 'g', 2)
    clipboard_small(img)


def clipboard_small(img):
    img.box(8, 5, 15, 14, 'o')
    img.box(10, 4, 13, 6, 'd')
    img.box(10, 8, 14, 13, 'w')


def contour(img, x, y, c):
    img.polyline([(x, y), (x + 6, y), (x + 6, y + 3), (x + 3, y + 3), (x + 3, y + 6), (x, y + 6)], c, closed=True)


@picture(12510)  # Kontur Kopyala
def copy_contour(img):
    contour(img, 0, 0, 'R')
    contour(img, 7, 7, 'R')
    img.fill(8, 8, 12, 9, 'w'); img.fill(8, 10, 9, 12, 'w')
    contour(img, 7, 7, 'R')
    arrow(img, 4, 10, 5, 11, 'd', 1)


@picture(12520)  # Kontur Yapıştır
def paste_contour(img):
    img.box(0, 2, 7, 14, 'o')
    img.box(2, 1, 5, 3, 'd')
    contour(img, 8, 5, 'R')
    img.line(1, 9, 6, 9, 'd'); img.line(1, 12, 6, 12, 'd')
    arrow(img, 5, 7, 8, 7, 'R', 1)


@picture(13670)  # Klonla
def clone(img):
    img.rect(1, 1, 8, 8, 'd')
    img.box(6, 6, 13, 13, 'C')
    img.px(4, 4, 'd'); img.px(9, 9, 'k')


@picture(13700)  # Obje Parçala
def explode(img):
    # a rectangle taken apart into its four lines
    img.line(1, 1, 7, 1, 'k'); img.line(0, 3, 0, 8, 'k')
    img.line(9, 3, 9, 8, 'k'); img.line(2, 10, 8, 10, 'k')
    for x, y in ((11, 1), (12, 5), (11, 10)):
        img.line(x, y, x + 3, y, 'R')
    img.px(13, 3, 'R'); img.px(14, 8, 'R'); img.px(13, 12, 'R')
    img.line(1, 13, 4, 13, 'R'); img.px(5, 12, 'R')


@picture(14362)  # Teğet
def tangent(img):
    img.ellipse(4, 9, 3, 3, 'k')
    img.ellipse(11, 5, 3, 3, 'k')
    img.line(1, 14, 13, 1, 'R')


@picture(12500)  # Hızlı Kopyala
def fast_copy(img):
    # the storey's members copied up to the storeys above
    for y in (1, 6, 11):
        img.line(1, y + 3, 14, y + 3, 'k')
        column(img, 2, y, 3, 'd' if y < 11 else 'k'); column(img, 11, y, 3, 'd' if y < 11 else 'k')
    arrow(img, 7, 12, 7, 2, 'g', 2)


@picture(13090)  # Obje Çoğalt
def array_copy(img):
    for y in (1, 6, 11):
        for x in (1, 6, 11):
            img.fill(x, y, x + 3, y + 2, 'B' if (x, y) == (1, 1) else 'C')
            img.rect(x, y, x + 3, y + 2, 'n')


def arc_source(img):
    img.ellipse(7, 13, 6, 6, 'd', 0, 180)


@picture(11490)  # Duvara Dönüştür
def arcs_to_walls(img):
    arc_source(img)
    img.polyline([(1, 13), (2, 9), (5, 7), (9, 7), (12, 9), (13, 13)], 'r')
    img.polyline([(0, 13), (1, 8), (4, 6), (10, 6), (13, 8), (14, 13)], 'r')
    img.line(4, 0, 4, 3, 'g'); img.line(2, 1, 4, 3, 'g'); img.line(6, 1, 4, 3, 'g')


@picture(11500)  # Kirişe Dönüştür
def arcs_to_beams(img):
    arc_source(img)
    img.polyline([(1, 13), (2, 9), (5, 7), (9, 7), (12, 9), (13, 13)], 'k')
    for x, y in ((1, 13), (5, 7), (9, 7), (13, 13)):
        img.fill(x - 1, y - 1, x + 1, y + 1, 'k')
    img.line(4, 0, 4, 3, 'g'); img.line(2, 1, 4, 3, 'g'); img.line(6, 1, 4, 3, 'g')


@picture(11510)  # Panele Dönüştür
def arcs_to_panels(img):
    arc_source(img)
    img.polyline([(1, 13), (2, 9), (5, 7), (9, 7), (12, 9), (13, 13)], 'd')
    img.polyline([(2, 13), (3, 10), (5, 8), (9, 8), (11, 10), (12, 13)], 'k')
    img.polyline([(0, 13), (1, 8), (4, 6), (10, 6), (13, 8), (14, 13)], 'k')
    img.line(4, 0, 4, 3, 'g'); img.line(2, 1, 4, 3, 'g'); img.line(6, 1, 4, 3, 'g')


@picture(11620)  # Poligon Kolona Dönüştür
def lines_to_polygon_column(img):
    img.polyline([(1, 1), (6, 1), (6, 4), (3, 4), (3, 7), (1, 7)], 'k', closed=True)
    arrow(img, 5, 8, 8, 11, 'g', 2)
    img.fill(9, 6, 14, 8, 'd'); img.fill(9, 9, 11, 14, 'd')
    img.polyline([(9, 6), (14, 6), (14, 8), (11, 8), (11, 14), (9, 14)], 'k', closed=True)


def ribs(img, x0, x1, y0, y1, step, c):
    for x in range(x0, x1 + 1, step):
        img.line(x, y0, x, y1, c)


@picture(13580)  # Nervüre Dönüştür
def slab_to_ribbed(img):
    img.box(0, 0, 6, 5, 'Y')
    arrow(img, 5, 7, 8, 10, 'g', 2)
    img.box(6, 6, 15, 14, 'Y')
    ribs(img, 8, 14, 7, 13, 2, 'k')


@picture(13590)  # Kasede Dönüştür
def slab_to_waffle(img):
    img.box(0, 0, 6, 5, 'Y')
    arrow(img, 5, 7, 8, 10, 'g', 2)
    img.box(6, 6, 15, 14, 'Y')
    ribs(img, 8, 14, 7, 13, 3, 'k')
    for y in range(8, 14, 3):
        img.line(7, y, 14, y, 'k')


@picture(13790)  # Aks Tanımla: axes at given distances
def define_axes(img):
    from .canvas import bubble, axis_line
    for x in (2, 7, 13):
        bubble(img, x, 2, 2)
        axis_line(img, x, 5, x, 14)
    img.line(2, 10, 7, 10, 'n'); img.line(7, 10, 13, 10, 'n')
    img.px(3, 9, 'n'); img.px(8, 9, 'n'); img.px(12, 11, 'n')
