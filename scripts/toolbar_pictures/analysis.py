# Pictures of the analysis commands: loads, earthquake forces, the slab, frame, foundation and raft analyses, the
# storey parameters and the result windows.
from .canvas import registry, arrow, arrow_head, column
from .declarations import building

PICTURES, picture = registry()


def load_arrows(img, xs, y0, y1, c='R'):
    img.line(xs[0], y0, xs[-1], y0, c)
    for x in xs:
        img.line(x, y0, x, y1, c)
        arrow_head(img, x, y1, 'd', c, 1)


@picture(11740)  # Yük Analizi
def load_analysis(img):
    load_arrows(img, [1, 5, 9, 13], 1, 6)
    img.fill(0, 8, 15, 10, 'd'); img.rect(0, 8, 15, 10, 'k')
    img.fill(0, 11, 2, 14, 'k'); img.fill(13, 11, 15, 14, 'k')


@picture(11750)  # Deprem Kuvvetleri Analizi
def earthquake_analysis(img):
    building(img, 6, 3, 1, 9, 'w')
    for y, length in ((5, 5), (9, 4), (13, 3)):
        arrow(img, 5 - length, y - 4 + 1, 5, y - 4 + 1, 'R', 1)
    img.art(0, 13, '''
.R...R...R...R..
R.R.R.R.R.R.R.R.''')
    img.clear(0, 14, 15, 14)
    img.art(0, 13, '''
R.R.R.R.R.R.R.R.''')


@picture(11730)  # Kat Parametreleri
def storey_parameters(img):
    building(img, 0, 3, 1, 8)
    img.box(9, 3, 15, 13, 'w')
    img.fill(10, 4, 14, 4, 'n')
    for y in (6, 8, 10, 12):
        img.line(10, y, 14, y, 'd')
    img.fill(10, 8, 14, 8, 'R')


@picture(11800)  # Döşeme analizi
def slab_analysis(img):
    img.box(0, 0, 15, 14, 'Y')
    for x in range(3, 15, 3):
        img.line(x, 1, x, 13, 'o')
    for y in range(3, 14, 3):
        img.line(1, y, 14, y, 'o')
    img.ellipse(7, 7, 3, 3, 'R')


@picture(11770)  # 3B Çerçeve Analizi
def frame_3d_analysis(img):
    c = 'k'
    img.line(1, 5, 9, 5, c); img.line(6, 1, 14, 1, c); img.line(1, 5, 6, 1, c); img.line(9, 5, 14, 1, c)
    img.line(1, 5, 1, 14, c); img.line(9, 5, 9, 14, c); img.line(14, 1, 14, 10, c)
    img.dashed(6, 1, 6, 10, 'd', 1, 1)
    img.line(1, 9, 3, 7, 'R'); img.line(3, 7, 7, 6, 'R'); img.line(7, 6, 9, 9, 'R')
    for x, y in ((1, 5), (9, 5), (6, 1), (14, 1)):
        img.px(x, y, 'B')


@picture(11780)  # Temel analizi
def foundation_analysis(img):
    img.fill(6, 0, 9, 6, 'd'); img.rect(6, 0, 9, 6, 'k')
    img.box(1, 7, 14, 9, 'w', 'k')
    for x in (2, 5, 8, 11, 13):
        arrow(img, x, 14, x, 10, 'R', 1)


@picture(11790)  # Radye Döşeme analizi
def raft_analysis(img):
    img.box(0, 4, 15, 7, 'g')
    column(img, 2, 0, 3, 'k'); column(img, 11, 0, 3, 'k')
    for x in (1, 5, 9, 13):
        img.art(x - 1, 8, '''
.k.
k..
.k.
..k
.k.''')
    img.line(0, 14, 15, 14, 'o')


@picture(11840)  # Döşeme kuvvetleri
def slab_forces(img):
    img.box(0, 0, 15, 14, 'Y')
    img.ellipse(7, 7, 6, 5, 'o')
    img.ellipse(7, 7, 4, 3, 'R')
    img.ellipse(7, 7, 2, 1, 'R', filled='R')


@picture(11820)  # Kiriş Yükleri
def beam_loads(img):
    load_arrows(img, [2, 5, 8, 11, 14], 1, 6, 'B')
    img.fill(0, 8, 15, 10, 'w'); img.rect(0, 8, 15, 10, 'k')
    img.fill(0, 11, 1, 14, 'k'); img.fill(14, 11, 15, 14, 'k')
    img.line(2, 12, 13, 12, 'R'); img.line(4, 13, 11, 13, 'R')


@picture(11810)  # Tekil temel deplasmanları
def footing_displacements(img):
    img.fill(6, 0, 9, 5, 'd'); img.rect(6, 0, 9, 5, 'k')
    img.dashed(1, 6, 14, 6, 'd', 1, 1)
    img.box(1, 9, 14, 11, 'w', 'k')
    arrow(img, 3, 6, 3, 9, 'R', 1); arrow(img, 12, 6, 12, 9, 'R', 1)
    img.line(0, 13, 15, 13, 'o')


@picture(11760)  # Analiz+Betonarme
def analysis_and_design(img):
    load_arrows(img, [1, 4, 7], 0, 4)
    img.box(0, 6, 15, 12, 'd')
    img.line(1, 7, 14, 7, 'R'); img.line(1, 11, 14, 11, 'R')
    for x in (3, 6, 9, 12):
        img.line(x, 7, x, 11, 'R')
    img.art(11, 0, '''
.g...
.g...
ggg..
.g...''')
    img.clear(11, 0, 15, 4)
    img.art(10, 0, '''
..g..
..g..
ggggg
..g..
..g..''')


@picture(14160)  # Nokta Deplasmanları
def point_displacements(img):
    img.rect(1, 1, 11, 11, 'd')
    img.rect(4, 3, 14, 13, 'k')
    img.fill(6, 6, 8, 8, 'B')
    arrow(img, 7, 7, 13, 7, 'R', 1)
    arrow(img, 7, 7, 7, 1, 'R', 1)
