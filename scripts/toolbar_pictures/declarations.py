# Pictures of the declaration commands: the project and storey data, the limits, the analysis and design
# parameters of each member kind and the declaration tables of the members.
from .canvas import registry, MINI, axis_line, bubble

PICTURES, picture = registry()


def building(img, x0=2, storeys=3, top=2, width=9, colour='w'):
    """A building in elevation, a storey four pixels high."""
    bottom = top + 4 * storeys
    img.box(x0, top, x0 + width, bottom, colour)
    for k in range(1, storeys):
        img.line(x0, top + 4 * k, x0 + width, top + 4 * k, 'k')
    for k in range(storeys):
        for x in range(x0 + 2, x0 + width - 1, 3):
            img.fill(x, top + 4 * k + 1, x + 1, top + 4 * k + 2, 'C')
    img.line(0, bottom + 1, 15, bottom + 1, 'o')


@picture(11710)  # Proje Genel (the project's general settings)
def project_general(img):
    building(img, 1, 3, 1, 9)
    img.box(10, 6, 15, 13, 'w')
    img.line(11, 8, 14, 8, 'n'); img.line(11, 10, 14, 10, 'n'); img.line(11, 12, 13, 12, 'n')


@picture(11420)  # Proje Genel (the project's descriptive data)
def project_info(img):
    building(img, 1, 3, 1, 9)
    img.box(9, 5, 15, 13, 'Y')
    img.px(12, 7, 'n'); img.fill(12, 9, 12, 12, 'n'); img.px(11, 9, 'n'); img.line(11, 12, 13, 12, 'n')


@picture(11240)  # Kat Genel (the storey table)
def storey_table(img):
    img.box(0, 0, 15, 14, 'w')
    img.fill(1, 1, 14, 3, 't')
    for y in (4, 7, 10):
        img.line(1, y, 14, y, 'd')
    img.line(5, 1, 5, 13, 'd')
    for y, c in ((5, 'n'), (8, 'n'), (11, 'R')):
        img.line(7, y + 1, 13, y + 1, c)
        img.line(2, y + 1, 3, y + 1, c)


@picture(12650)  # Aks Sınırı
def axis_boundary(img):
    for x in (4, 11):
        axis_line(img, x, 4, x, 14)
    axis_line(img, 1, 8, 14, 8)
    bubble(img, 4, 2); bubble(img, 11, 2)
    img.rect(0, 5, 15, 12, 'B')


@picture(13150)  # Çizim Sınırları
def drawing_limits(img):
    img.rect(1, 2, 14, 12, 'B')
    img.fill(0, 1, 2, 3, 'B'); img.fill(13, 11, 15, 13, 'B')
    img.line(5, 9, 10, 5, 'k'); img.ellipse(7, 7, 2, 2, 'k', 0, 360)


def parameter_form(img, member):
    """A dialog of numbers for one member kind: the member at the left, the fields at the right."""
    img.box(0, 0, 15, 14, '.', 'k')
    img.fill(1, 1, 14, 2, 'n')
    img.px(13, 1, 'w')
    MINI[member](img, 1, 5)
    for y in (5, 8, 11):
        img.box(9, y, 14, y + 2, 'w', 'd')
        img.px(10, y + 1, 'k'); img.px(12, y + 1, 'k')


@picture(12280)  # Kolon Parametreleri
def column_parameters(img):
    parameter_form(img, 'column')


@picture(12290)  # Panel Parametreleri
def panel_parameters(img):
    parameter_form(img, 'panel')


@picture(12300)  # Kiriş Parametreleri
def beam_parameters(img):
    parameter_form(img, 'beam')


@picture(12310)  # Bağ Kirişi Parametreleri
def tie_beam_parameters(img):
    parameter_form(img, 'tie')


@picture(12320)  # Döşeme Parametreleri
def slab_parameters(img):
    parameter_form(img, 'slab')


@picture(12330)  # Radye Döşeme Parametreleri
def raft_parameters(img):
    parameter_form(img, 'raft')


@picture(12340)  # Tekil Temel Parametreleri
def footing_parameters(img):
    parameter_form(img, 'footing')


@picture(12350)  # Sürekli Temel Parametreleri
def strip_parameters(img):
    parameter_form(img, 'strip')


@picture(12360)  # Nervür-Kaset Parametreleri
def joist_parameters(img):
    parameter_form(img, 'waffle')


def declaration_table(img, member):
    """A table of the members of one kind, with the member over its first column."""
    img.box(0, 0, 15, 14, 'w')
    img.fill(1, 1, 14, 1, 't')
    for y in (8, 11):
        img.line(1, y, 14, y, 'd')
    img.line(8, 8, 8, 13, 'd')
    img.line(1, 8, 14, 8, 'k')
    MINI[member](img, 1, 2)
    for y in (9, 12):
        img.line(2, y, 6, y, 'n')
        img.line(10, y, 13, y, 'n')
    img.line(10, 4, 13, 4, 'd'); img.line(10, 6, 13, 6, 'd')


@picture(14365)  # Aks Bildirim
def axis_table(img):
    declaration_table(img, 'axis')


@picture(14369)  # Kolon Bildirim
def column_table(img):
    declaration_table(img, 'column')


@picture(14368)  # Kiriş Bildirim
def beam_table(img):
    declaration_table(img, 'beam')


@picture(14371)  # Panel Bildirim
def panel_table(img):
    declaration_table(img, 'panel')


@picture(14370)  # Bağ Kiriş Bildirim
def tie_beam_table(img):
    declaration_table(img, 'tie')


@picture(14366)  # Tekil Temel Bildirim
def footing_table(img):
    declaration_table(img, 'footing')


@picture(14367)  # Sürekli Temel Bildirim
def strip_table(img):
    declaration_table(img, 'strip')
