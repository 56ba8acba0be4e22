# Pictures of the detail drawing commands: a drawing sheet with its title block and the drawing it gets, and the
# settings of the elevations and the plans.
from .canvas import registry, column, axis_line, settings_badge

PICTURES, picture = registry()

BAR = 'R'


def sheet(img):
    """A drawing sheet: white, framed, with its title block in the lower right corner."""
    img.box(0, 0, 15, 14, 'w')
    img.rect(11, 11, 15, 14, 'k')


@picture(11990)  # Kalıp Planı
def formwork_plan(img):
    sheet(img)
    for y in (3, 8):
        img.line(2, y, 13, y, 'k')
    for x in (2, 7, 13):
        img.line(x, 2, x, 9, 'k')
    for x in (1, 6, 12):
        for y in (2, 7):
            column(img, x, y, 2)
    img.fill(3, 4, 6, 7, 'Y'); img.fill(8, 4, 12, 7, 'Y')


@picture(11880)  # Kolon Aplikasyon Planı
def column_application_plan(img):
    sheet(img)
    for x in (3, 9):
        axis_line(img, x, 1, x, 10)
    axis_line(img, 1, 5, 13, 5)
    column(img, 2, 4, 3); column(img, 8, 4, 3)
    img.line(3, 12, 9, 12, 'n'); img.px(3, 11, 'n'); img.px(9, 11, 'n')


@picture(12000)  # Temel Aplikasyon Planı
def foundation_application_plan(img):
    sheet(img)
    img.rect(1, 2, 5, 6, 'o'); img.rect(8, 2, 12, 6, 'o')
    column(img, 2, 3, 3); column(img, 9, 3, 3)
    img.line(5, 4, 8, 4, 'k')
    img.fill(1, 8, 12, 10, 'd'); img.rect(1, 8, 12, 10, 'k')


@picture(11950)  # Perde Detayları
def panel_details(img):
    sheet(img)
    img.box(1, 3, 13, 7, 'd')
    for x in range(2, 13, 2):
        img.px(x, 4, BAR); img.px(x, 6, BAR)
    img.line(1, 9, 13, 9, 'n'); img.px(1, 8, 'n'); img.px(13, 8, 'n')


@picture(11900)  # Kolon Düşey Açılımları
def column_elevations(img):
    sheet(img)
    img.box(4, 1, 8, 13, 'd')
    img.line(5, 1, 5, 13, BAR); img.line(7, 1, 7, 13, BAR)
    for y in range(3, 13, 2):
        img.line(4, y, 8, y, BAR)
    img.line(1, 1, 1, 13, 'n')


@picture(11890)  # Kiriş Açılımları
def beam_elevations(img):
    sheet(img)
    img.box(1, 3, 14, 7, 'd')
    img.line(1, 4, 14, 4, BAR); img.line(1, 6, 14, 6, BAR)
    for x in range(3, 14, 2):
        img.line(x, 3, x, 7, BAR)
    img.fill(1, 8, 2, 10, 'k'); img.fill(13, 8, 14, 10, 'k')
    img.clear(11, 11, 15, 14); img.rect(11, 11, 15, 14, 'k')
    img.rect(0, 0, 15, 14, 'k')


@picture(40013)  # Kiriş Mesnet Detayları
def beam_support_details(img):
    sheet(img)
    img.fill(5, 1, 9, 13, 'd')
    img.fill(1, 4, 13, 7, 'd')
    img.rect(5, 1, 9, 13, 'k')
    img.line(1, 4, 5, 4, 'k'); img.line(1, 7, 5, 7, 'k'); img.line(9, 4, 13, 4, 'k'); img.line(9, 7, 13, 7, 'k')
    img.line(1, 5, 13, 5, BAR); img.line(2, 5, 2, 8, BAR); img.line(12, 5, 12, 8, BAR)
    img.clear(11, 11, 15, 14); img.rect(11, 11, 15, 14, 'k'); img.rect(0, 0, 15, 14, 'k')


@picture(11960)  # Nervür Açılımları
def ribbed_elevations(img):
    sheet(img)
    img.box(1, 2, 13, 4, 'd')
    for x in (2, 7):
        img.box(x, 4, x + 3, 8, 'd')
        img.px(x + 1, 7, BAR); img.px(x + 2, 7, BAR)
    img.line(1, 3, 13, 3, BAR)


@picture(11970)  # Kaset Açılımları
def waffle_elevations(img):
    sheet(img)
    img.rect(1, 1, 13, 9, 'k')
    for x in (5, 9):
        img.line(x, 1, x, 9, 'd')
    img.line(1, 5, 13, 5, 'd')
    img.line(1, 3, 13, 3, BAR); img.line(1, 7, 13, 7, BAR)
    img.line(3, 1, 3, 9, BAR); img.line(7, 1, 7, 9, BAR); img.line(11, 1, 11, 9, BAR)


@picture(11980)  # Sürekli Temel Açılımları
def strip_elevations(img):
    sheet(img)
    img.fill(5, 1, 8, 5, 'd')
    img.box(1, 5, 13, 9, 'd')
    img.line(1, 8, 13, 8, BAR); img.line(1, 6, 13, 6, BAR)
    img.line(6, 1, 6, 8, BAR); img.line(7, 1, 7, 8, BAR)


@picture(11940)  # Tekil Temel Detayları
def footing_details(img):
    sheet(img)
    img.fill(6, 1, 9, 5, 'd'); img.rect(6, 1, 9, 5, 'k')
    img.polyline([(6, 5), (2, 7), (2, 9), (13, 9), (13, 7), (9, 5)], 'k', closed=True)
    img.line(3, 8, 12, 8, BAR)
    img.line(7, 2, 7, 8, BAR); img.line(8, 2, 8, 8, BAR)


@picture(11930)  # Bağ Kirişi Açılımları
def tie_beam_elevations(img):
    sheet(img)
    img.box(1, 3, 3, 9, 'o'); img.box(11, 3, 13, 9, 'o')
    img.box(3, 4, 11, 7, 'd')
    img.line(3, 5, 11, 5, BAR); img.line(3, 6, 11, 6, BAR)
    for x in (5, 7, 9):
        img.px(x, 4, BAR); img.px(x, 7, BAR)


@picture(11910)  # Kolon-Kiriş Birleşim Yatay Kesidi
def joint_sections(img):
    sheet(img)
    img.fill(5, 1, 9, 10, 'w')
    img.fill(1, 4, 13, 7, 'd')
    img.box(5, 4, 9, 7, 'd')
    img.rect(5, 4, 9, 7, BAR)
    img.px(6, 5, 'k'); img.px(8, 5, 'k'); img.px(6, 6, 'k'); img.px(8, 6, 'k')
    img.line(7, 1, 7, 3, 'k'); img.line(7, 8, 7, 10, 'k')


@picture(11920)  # Çizim: a drawing window of the project
def drawing(img):
    sheet(img)
    img.line(2, 9, 6, 3, 'n'); img.line(6, 3, 10, 9, 'n'); img.line(2, 9, 10, 9, 'n')
    img.ellipse(10, 5, 2, 2, 'R')


@picture(11850)  # Açılım Ayarları
def elevation_settings(img):
    sheet(img)
    img.box(1, 3, 14, 6, 'd')
    img.line(1, 4, 14, 4, BAR)
    settings_badge(img)


@picture(11860)  # Plan Ayarları: the sheet border
def plan_settings(img):
    img.box(0, 0, 15, 14, 'w')
    img.rect(2, 2, 13, 12, 'R')
    img.line(0, 1, 1, 1, 'n'); img.line(1, 0, 1, 1, 'n')
    settings_badge(img)


@picture(11870)  # Plan Ölçülendirme Ayarları
def plan_dimension_settings(img):
    sheet(img)
    column(img, 1, 1, 3); column(img, 10, 1, 3)
    img.line(2, 6, 11, 6, 'n'); img.line(1, 7, 3, 5, 'n'); img.line(10, 7, 12, 5, 'n')
    img.line(2, 4, 2, 7, 'k'); img.line(11, 4, 11, 7, 'k')
    settings_badge(img)
