# Pictures of the report commands: a written page with what the report is about drawn on it.
from .canvas import registry, page, arrow, MINI

PICTURES, picture = registry()

BAR = 'R'


def report(draw):
    """A page with two lines of text and the subject of the report below them, in x 4..11, y 6..13."""
    def picture_of_report(img):
        page(img, 2, 0, 13, 14)
        img.line(4, 2, 8, 2, 'n')
        img.line(4, 4, 10, 4, 'd')
        draw(img)
    return picture_of_report


def member_report(member, bars=False):
    def draw(img):
        MINI[member](img, 4, 6)
        if bars:
            img.line(4, 13, 10, 13, BAR)
            img.px(4, 12, BAR); img.px(10, 12, BAR)
        else:
            img.line(4, 13, 10, 13, 'n')
    return draw


for command, member, bars in (
        (12100, 'slab', True),     # Döşeme Betonarme
        (12140, 'beam', True),     # Kiriş Donatıları
        (12110, 'ribbed', True),   # Nervür
        (12120, 'waffle', True),   # Kaset
        (12160, 'column', True),   # Kolon Betonarme
        (12150, 'panel', True),    # Panel Betonarme
        (12180, 'strip', True),    # Sürekli Temel Donatıları
        (12190, 'footing', True),  # Tekil Temel
        (12200, 'tie', True),      # Bağ Kiriş Donatıları
        (12170, 'raft', True)):    # Radye
    picture(command)(report(member_report(member, bars)))


def loads_on(member):
    def draw(img):
        img.line(4, 6, 10, 6, 'B')
        for x in (4, 7, 10):
            img.line(x, 6, x, 8, 'B')
        MINI[member](img, 4, 8)
    return draw


picture(12130)(report(loads_on('beam')))    # Kiriş Yükleri
picture(40014)(report(loads_on('ribbed')))  # Nervür-Kaset Kirişi Yük Analizi


@picture(12030)  # Dinamik Analiz
@report
def dynamic_analysis(img):
    img.art(4, 7, '''
.RR....
R..R...
....R..
.....RR''')
    img.line(4, 12, 10, 12, 'n')
    img.line(4, 9, 10, 9, 'd')


@picture(12040)  # Kat Genel Bilgileri
@report
def storey_information(img):
    for y in (6, 9, 12):
        img.rect(4, y, 10, y + 2, 'k')
    img.fill(5, 7, 9, 7, 'C'); img.fill(5, 10, 9, 10, 'C'); img.fill(5, 13, 9, 13, 'C')


@picture(12050)  # Katlara Etkiyen Yatay Yükler
@report
def storey_lateral_loads(img):
    img.rect(7, 6, 10, 13, 'k'); img.line(7, 9, 10, 9, 'k'); img.line(7, 11, 10, 11, 'k')
    arrow(img, 4, 6, 6, 6, 'R', 1); arrow(img, 4, 9, 6, 9, 'R', 1)
    img.px(5, 11, 'R'); img.px(6, 11, 'R')


@picture(12060)  # Kat Deplasmanları
@report
def storey_displacements(img):
    img.dashed(5, 6, 5, 13, 'd', 1, 1)
    img.polyline([(5, 13), (6, 11), (7, 9), (9, 6)], 'R')
    img.line(4, 13, 10, 13, 'k')


@picture(12070)  # Yapı Uzay Çerçeve Elemanları
@report
def frame_elements(img):
    img.rect(4, 8, 8, 13, 'k'); img.line(4, 8, 6, 6, 'k'); img.line(8, 8, 10, 6, 'k'); img.line(6, 6, 10, 6, 'k')
    img.line(10, 6, 10, 11, 'k'); img.line(8, 13, 10, 11, 'k')


@picture(12080)  # Uç Kuvvetleri
@report
def end_forces(img):
    img.line(5, 9, 9, 9, 'k'); img.line(5, 10, 9, 10, 'k')
    arrow(img, 5, 7, 5, 9, 'R', 1); arrow(img, 9, 12, 9, 10, 'R', 1)
    img.px(4, 12, 'd')


@picture(12090)  # Düğüm Noktası Deplasmanları
@report
def joint_displacements(img):
    img.line(4, 10, 10, 10, 'd'); img.line(7, 7, 7, 13, 'd')
    img.fill(6, 9, 8, 11, 'B')
    arrow(img, 7, 10, 10, 7, 'R', 1)


def quake_wave(img, y=12):
    img.art(4, y - 1, '''
.R...R.
R.R.R.R
...R...''')


@picture(12220)  # Deprem Yönetmeliği Genel Raporu
@report
def earthquake_code_general(img):
    img.rect(5, 6, 9, 9, 'k'); img.line(5, 8, 9, 8, 'k')
    quake_wave(img)


@picture(40015)  # A2 - A3 Düzensizliği Kontrolü
@report
def irregularity_check(img):
    img.polyline([(4, 6), (10, 6), (10, 9), (7, 9), (7, 13), (4, 13)], 'k', closed=True)
    img.fill(5, 7, 9, 8, 'C'); img.fill(5, 9, 6, 12, 'C')
    img.px(9, 11, 'R'); img.px(9, 12, 'R'); img.px(9, 13, 'R')


def code_member(member):
    def draw(img):
        MINI[member](img, 4, 5)
        quake_wave(img, 12)
    return draw


picture(12230)(report(code_member('column')))  # Deprem Yönetmeliği Kolon Raporu
picture(12240)(report(code_member('beam')))    # Deprem Yönetmeliği Kiriş Raporu
picture(12250)(report(code_member('panel')))   # Deprem Yönetmeliği Panel Raporu


@picture(12260)  # Kolon Kiriş Birleşim Kesme Güvenliği
@report
def joint_shear(img):
    img.fill(6, 6, 8, 13, 'd'); img.fill(4, 8, 10, 10, 'd')
    img.rect(6, 8, 8, 10, 'k')
    arrow(img, 4, 7, 6, 7, 'R', 1)
    img.line(8, 11, 10, 11, 'R')


@picture(12210)  # Metraj
@report
def quantities(img):
    for y in (6, 9, 12):
        img.line(4, y, 10, y, 'd')
    img.line(7, 6, 7, 13, 'd')
    img.px(5, 7, 'k'); img.px(5, 10, 'k'); img.px(9, 7, 'k'); img.px(8, 10, 'k'); img.px(9, 13, 'k')
    img.fill(4, 13, 6, 13, 'R')


@picture(12270)  # Seçmeli Raporlar
@report
def selected_reports(img):
    for y in (6, 10):
        img.rect(4, y, 6, y + 2, 'k')
        img.line(8, y + 1, 10, y + 1, 'n')
    img.px(5, 7, 'g'); img.px(5, 11, 'g'); img.px(4, 10, 'g')


@picture(13730)  # Metraj (of the architecture)
@report
def architectural_quantities(img):
    img.fill(4, 6, 10, 9, 'r')
    img.line(4, 7, 10, 7, 'd'); img.px(6, 6, 'd'); img.px(9, 8, 'd')
    img.line(4, 11, 10, 11, 'd'); img.line(4, 13, 10, 13, 'd')
    img.px(5, 12, 'k'); img.px(9, 12, 'k')
