# Pictures of the view commands: zoom and pan, redrawing and regenerating, what is drawn, and the formwork mode.
from .canvas import registry, glyph_pixels, column, beam

PICTURES, picture = registry()


def lens(img, inside):
    img.line(9, 9, 13, 13, 'k'); img.line(10, 9, 14, 13, 'k'); img.line(9, 10, 13, 14, 'k')
    img.ellipse(6, 6, 5, 5, 'k', filled='C')
    inside(img)


def zoom_with(letter, colour='n'):
    def draw(img):
        def inside(i):
            for gx, gy in glyph_pixels(letter):
                i.px(5 + gx, 4 + gy, colour)
        lens(img, inside)
    return draw


picture(13030)(zoom_with('E'))  # Zoom Çizim: to the drawing's limits
picture(13050)(zoom_with('A'))  # Zoom Hepsi
picture(14360)(zoom_with('S'))  # Zoom Seçim


@picture(13020)  # Zoom Pencere
def zoom_window(img):
    def inside(i):
        i.rect(3, 4, 9, 8, 'k')
        for x in range(4, 9, 2):
            i.px(x, 4, 'C'); i.px(x, 8, 'C')
    lens(img, inside)


@picture(13040)  # Geri Zoom
def zoom_previous(img):
    def inside(i):
        i.line(3, 6, 9, 6, 'n')
        i.line(3, 6, 5, 4, 'n'); i.line(3, 6, 5, 8, 'n')
    lens(img, inside)


@picture(13080)  # Pan
def pan(img):
    c = 'n'
    img.line(7, 1, 7, 13, c); img.line(1, 7, 13, 7, c)
    img.line(7, 1, 5, 3, c); img.line(7, 1, 9, 3, c)
    img.line(7, 13, 5, 11, c); img.line(7, 13, 9, 11, c)
    img.line(1, 7, 3, 5, c); img.line(1, 7, 3, 9, c)
    img.line(13, 7, 11, 5, c); img.line(13, 7, 11, 9, c)
    img.fill(6, 6, 8, 8, 'k')


@picture(11200)  # Yeniden Çiz
def redraw(img):
    img.fill(1, 1, 14, 10, 'k')
    img.fill(2, 2, 13, 9, 't')
    img.fill(6, 11, 9, 12, 'd')
    img.line(3, 13, 12, 13, 'k')
    img.ellipse(7, 5, 3, 2, 'w', 40, 340)
    img.px(10, 2, 'w'); img.px(11, 3, 'w'); img.px(9, 3, 'w')


@picture(13100)  # Yeniden Oluştur
def regenerate(img):
    img.ellipse(7, 7, 5, 5, 'g', 20, 160)
    img.ellipse(7, 7, 5, 5, 'g', 200, 340)
    img.art(0, 2, '''
.....gggg.......
................
................
..ggg.......ggg.
...g.........g..''')
    img.art(11, 6, '''
ggg
.g.''')
    img.art(1, 6, '''
.g.
ggg''')


@picture(14300)  # Obje Çizim Ayarları: which parts of the objects are drawn
def object_display_settings(img):
    img.box(0, 0, 9, 14, 'w')
    for y in (2, 6, 10):
        img.rect(1, y, 3, y + 2, 'k')
        img.line(5, y + 1, 8, y + 1, 'n')
    img.px(2, 3, 'k'); img.px(2, 11, 'k')
    img.fill(11, 2, 14, 5, 'd'); img.rect(11, 2, 14, 5, 'k')
    img.fill(11, 9, 14, 12, 'd')


@picture(11380)  # Kalıp Planı Modu: the plan seen from below, the beams and slabs of the ceiling
def formwork_mode(img):
    img.box(0, 0, 15, 14, 'Y')
    beam(img, 0, 15, 7)
    img.line(7, 0, 7, 14, 'k'); img.line(9, 0, 9, 14, 'k'); img.fill(8, 0, 8, 14, 'w')
    column(img, 7, 6, 3)
    img.rect(0, 0, 15, 14, 'k')
