# Pictures of the settings commands: the program's settings, and the defaults of each kind of object, shown as
# the object with a small dialog in front of it.
from .canvas import registry, settings_badge, window_frame, arrow
from . import structure, drafting, modify

PICTURES, picture = registry()


def with_settings(draw):
    def settings(img):
        draw(img)
        settings_badge(img)
    return settings


for command, draw in {
    12890: structure.rectangular_column,   # Kolon Ayarları
    12880: structure.polygon_column,       # Poligon Kolon Ayarları
    12920: structure.single_beam,          # Kiriş Ayarları
    13820: structure.panel,                # Panel Ayarları
    14180: structure.tie_beam,             # Bağ Kirişi Ayarları
    12700: structure.strip_foundation,     # Sürekli Temel Ayarları
    12750: structure.single_footing,       # Tekil Temel Ayarları
    12580: structure.axis,                 # Aks Ayarları
    13120: structure.slab,                 # Döşeme Ayarları
    14250: structure.point_load,           # Yük Ayarları
    13010: drafting.text,                  # Yazı Tipi Ayarları
    12810: drafting.label,                 # Etiket Ayarları
    13000: drafting.library,               # Kütüphane Ayarları
    13720: drafting.bitmap,                # Bitmap Ayarları
    13440: drafting.hatch_parametric,      # Tarama Ayarları
    13280: drafting.dimension_free,        # Ölçülendirme Ayarları
    13320: drafting.dimension_crossing,    # Kesişim Ölçülendirme Ayarları
    13390: drafting.section_elevation_mark,  # Kesit Kot Ayarları
    12790: drafting.elevation_mark,        # Kot ayarları
    13970: modify.fillet,                  # Fillet/Chamfer Ayarları
}.items():
    picture(command)(with_settings(draw))


@picture(13370)  # İlkel Obje Ayarları: colour, line type and thickness of lines, arcs and circles
def primitive_settings(img):
    img.line(0, 2, 15, 2, 'R')
    img.dashed(0, 5, 15, 5, 'B', 3, 2)
    img.fill(0, 8, 7, 9, 'k')
    img.ellipse(4, 13, 3, 3, 'g', 0, 180)
    settings_badge(img)


@picture(12600)  # Genel Ayarlar
def general_settings(img):
    window_frame(img, 0, 0, 15, 14, '.')
    for y in (5, 9):
        img.rect(2, y, 4, y + 2, 'k'); img.fill(3, y + 1, 3, y + 1, 'k')
        img.line(6, y + 1, 13, y + 1, 'd')
    img.fill(2, 12, 4, 12, 'R'); img.fill(6, 12, 8, 12, 'B'); img.fill(10, 12, 12, 12, 'G')


def layer_stack(img, colours):
    for k, c in enumerate(colours):
        y = 9 - 3 * k
        img.fill(3, y, 12, y + 3, c)
        img.line(3, y, 12, y, 'k'); img.line(3, y + 3, 12, y + 3, 'k')
        img.line(3, y, 1, y + 3, 'k'); img.line(12, y, 14, y + 3, 'k')
        img.line(1, y + 3, 14, y + 3, 'k')


@picture(13130)  # Katman Ayarları
def layer_settings(img):
    layer_stack(img, ['Y', 'G', 'C'])


@picture(13140)  # Çizim Yardımcıları
def drawing_aids(img):
    for y in range(1, 15, 3):
        for x in range(1, 16, 3):
            img.px(x, y, 'n')
    img.line(2, 12, 2, 3, 'k'); img.line(2, 12, 11, 12, 'k')
    img.rect(2, 10, 4, 12, 'R')
    settings_badge(img)


@picture(13410)  # Ayarları İlk Haline Getir
def reset_settings(img):
    window_frame(img, 0, 0, 11, 11, '.')
    img.line(2, 5, 8, 5, 'd'); img.line(2, 8, 8, 8, 'd')
    img.ellipse(11, 10, 3, 3, 'g', 30, 330)
    img.art(12, 5, '''
ggg
.gg
..g''')


@picture(13570)  # Kalem Kalınlıkları
def pen_widths(img):
    img.line(0, 1, 15, 1, 'k')
    img.fill(0, 4, 15, 5, 'k')
    img.fill(0, 8, 15, 10, 'k')
    img.fill(0, 12, 9, 14, 'k')
    img.art(10, 11, '''
..nn
.nYn
nYn.
nn..''')


@picture(11700)  # Özelleştir
def customize(img):
    img.box(0, 0, 15, 5, '.')
    for x in (2, 7):
        img.rect(x, 1, x + 3, 4, 'd')
    img.fill(3, 2, 4, 3, 'B'); img.fill(8, 2, 9, 3, 'R')
    img.box(6, 8, 11, 13, '.')
    img.fill(7, 9, 10, 12, 'G')
    arrow(img, 13, 4, 10, 8, 'k', 1)
    img.line(12, 2, 14, 2, 'k')
