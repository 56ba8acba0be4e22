# Pictures of the editing commands: delete, move, rotate, mirror, scale, offset, trim, extend, break, fillet and
# chamfer, the node and end editing, and the commands that change members, texts and layers.
from .canvas import registry, arrow, arrow_head, column, beam, edit_badge, write, axis_line

PICTURES, picture = registry()


@picture(13260)  # Sil
def delete(img):
    for d in (0, 1):
        img.line(3 + d, 2, 12 + d, 12, 'R')
        img.line(12 + d, 2, 3 + d, 12, 'R')
    img.line(3, 3, 11, 12, 'r')
    img.line(13, 3, 5, 12, 'r')


@picture(13190)  # Taşı
def move(img):
    for x in range(1, 7, 2):
        img.px(x, 1, 'd'); img.px(x, 6, 'd')
    for y in range(1, 7, 2):
        img.px(1, y, 'd'); img.px(6, y, 'd')
    img.line(4, 4, 10, 10, 'n'); img.line(5, 4, 10, 9, 'n'); img.line(6, 4, 9, 7, 'n')
    img.box(8, 8, 14, 14, 'C')


@picture(13180)  # Döndür
def rotate(img):
    img.ellipse(7, 7, 5, 5, 'n', 60, 360)
    img.ellipse(7, 7, 4, 4, 'n', 60, 360)
    img.art(8, 0, '''
nnnnn
.nnn.
..n..''')
    img.fill(6, 6, 8, 8, 'k')


def mirror_pair(img):
    for y in range(0, 15, 2):
        img.px(7, y, 'R')
    img.polyline([(1, 12), (5, 12), (5, 3)], 'k', closed=True)
    img.polyline([(13, 12), (9, 12), (9, 3)], 'n', closed=True)


@picture(13230)  # Simetri
def mirror(img):
    mirror_pair(img)
    img.line(10, 11, 11, 11, 'B'); img.px(10, 9, 'B'); img.px(10, 10, 'B')


@picture(14361)  # Simetri alırken eski objeleri sil
def mirror_deleting_original(img):
    mirror_pair(img)
    img.art(0, 0, '''
R...R
.R.R.
..R..
.R.R.
R...R''')
    img.polyline([(1, 12), (5, 12), (5, 3)], 'd', closed=True)
    img.art(1, 4, '''
R...R
.R.R.
..R..
.R.R.
R...R''')
    img.clear(0, 0, 4, 3)


@picture(13760)  # Ölçekle
def scale(img):
    img.rect(1, 8, 6, 13, 'k')
    img.box(1, 1, 14, 13, '.', 'n')
    img.box(1, 8, 6, 13, 'C')
    arrow(img, 5, 9, 12, 3, 'R', 2)


@picture(13770)  # Ölçekle(referans)
def scale_by_reference(img):
    img.box(1, 8, 6, 13, 'C')
    img.rect(1, 4, 10, 13, 'n')
    arrow(img, 5, 9, 9, 5, 'R', 2)
    img.line(1, 1, 14, 1, 'k'); img.line(1, 0, 1, 2, 'k'); img.line(14, 0, 14, 2, 'k')
    img.line(12, 3, 12, 13, 'g'); img.line(11, 3, 13, 3, 'g'); img.line(11, 13, 13, 13, 'g')


@picture(13220)  # Offset
def offset(img):
    img.polyline([(1, 13), (1, 5), (6, 1), (14, 1)], 'k')
    img.polyline([(5, 13), (5, 7), (8, 5), (14, 5)], 'B')
    arrow(img, 2, 9, 4, 9, 'R', 1)


@picture(13200)  # Trim
def trim(img):
    img.line(9, 0, 9, 14, 'k')
    img.line(0, 7, 8, 7, 'n')
    img.dashed(10, 7, 15, 7, 'd', 1, 1)
    img.art(10, 3, '''
R...R
.R.R.
..R..
.R.R.
R...R''')
    img.clear(10, 7, 15, 7)
    img.dashed(10, 7, 15, 7, 'd', 1, 1)


@picture(13210)  # Uzat
def extend(img):
    img.line(13, 0, 13, 14, 'k')
    img.line(0, 7, 6, 7, 'n')
    img.dashed(7, 7, 12, 7, 'B', 1, 1)
    arrow_head(img, 12, 7, 'r', 'R', 2)


@picture(13940)  # Break
def break_object(img):
    img.line(0, 12, 5, 7, 'n')
    img.line(9, 4, 14, 0, 'n')
    img.art(4, 3, '''
...R..
..R...
.RRRR.
...R..
..R...''')


@picture(13950)  # Fillet
def fillet(img):
    img.line(2, 0, 2, 7, 'k')
    img.ellipse(9, 7, 7, 7, 'R', 180, 270)
    img.line(9, 14, 15, 14, 'k')
    img.dashed(2, 8, 2, 14, 'd', 1, 1); img.dashed(3, 14, 8, 14, 'd', 1, 1)


@picture(13960)  # Chamfer
def chamfer(img):
    img.line(2, 0, 2, 7, 'k')
    img.line(2, 7, 9, 14, 'R')
    img.line(9, 14, 15, 14, 'k')
    img.dashed(2, 8, 2, 14, 'd', 1, 1); img.dashed(3, 14, 8, 14, 'd', 1, 1)


@picture(12630)  # Obje Trim Yöntemi
def trim_method(img):
    column(img, 10, 3, 5, 'd'); img.rect(10, 3, 14, 7, 'k')
    beam(img, 0, 9, 5)
    img.art(0, 9, '''
kkkkkk.......
kwwwwk.......
kwkkwk.......
kwwwwk.......
kkkkkk.......''')
    img.line(7, 10, 14, 10, 'n'); img.line(7, 12, 12, 12, 'n')


@picture(14260)  # Kolon Trimle
def trim_column(img):
    img.box(3, 3, 12, 12, 'd')
    axis_line(img, 0, 6, 15, 6)
    img.fill(3, 7, 12, 12, 'w')
    img.dashed(3, 12, 12, 12, 'd', 1, 1)
    img.dashed(3, 7, 3, 12, 'd', 1, 1); img.dashed(12, 7, 12, 12, 'd', 1, 1)
    img.line(3, 7, 12, 7, 'k')


@picture(13750)  # Sürekli Temel Kaçıklıkları
def strip_eccentricity(img):
    img.fill(0, 2, 15, 9, 'w'); img.line(0, 2, 15, 2, 'k'); img.line(0, 9, 15, 9, 'k')
    img.dashed(0, 7, 15, 7, 'R', 3, 1)
    img.fill(6, 3, 9, 6, 'k')
    arrow(img, 3, 12, 3, 8, 'n', 1)
    img.line(3, 12, 3, 14, 'n')
    arrow(img, 12, 13, 12, 9, 'n', 1)


def column_with_mark(img):
    img.box(5, 4, 10, 14, 'd')
    img.line(5, 4, 10, 4, 'k')


@picture(12010)  # Üstü Serbest Kolonlar
def top_free_columns(img):
    img.box(5, 5, 10, 14, 'd')
    img.fill(0, 2, 15, 4, 'w'); img.rect(0, 2, 15, 4, 'k')
    img.clear(4, 2, 11, 4)
    img.ellipse(7, 3, 2, 2, 'g', filled='G')
    img.ellipse(7, 3, 2, 2, 'g')


@picture(12020)  # Kısa Kolonlar
def short_columns(img):
    img.fill(0, 1, 15, 3, 'd'); img.rect(0, 1, 15, 3, 'k')
    img.fill(0, 10, 15, 12, 'd'); img.rect(0, 10, 15, 12, 'k')
    img.box(2, 4, 5, 9, 'd')
    img.box(10, 6, 13, 9, 'R')
    img.box(10, 4, 13, 5, 'w')


@picture(13470)  # Obje Edit
def object_edit(img):
    img.box(1, 5, 9, 13, 'C')
    x0, y0 = 4, 12
    for i in range(9):
        img.px(x0 + 2 + i, y0 - 2 - i, 'Y'); img.px(x0 + 3 + i, y0 - 2 - i, 'o')
        img.px(x0 + 2 + i, y0 - 3 - i, 'k'); img.px(x0 + 4 + i, y0 - 2 - i, 'k')
    img.px(x0, y0, 'k'); img.px(x0 + 1, y0 - 1, 'k'); img.px(x0 + 1, y0, 'k'); img.px(x0, y0 - 1, 'k')
    img.px(x0 + 11, y0 - 11, 'R'); img.px(x0 + 12, y0 - 10, 'R')


@picture(12480)  # Yazı Değiştir
def change_text(img):
    write(img, 1, 1, 'A', 'k')
    write(img, 11, 8, 'B', 'R')
    arrow(img, 2, 9, 8, 9, 'n', 2)
    img.line(2, 7, 2, 9, 'n')
    img.line(0, 14, 15, 14, 'd')


def node_plan(img):
    img.line(0, 8, 15, 8, 'd'); img.line(6, 0, 6, 14, 'd')


@picture(12610)  # Düğüm Noktası Taşı
def move_node(img):
    img.line(0, 10, 5, 10, 'k'); img.line(3, 14, 3, 11, 'k')
    img.dashed(3, 10, 11, 4, 'd', 1, 1)
    img.fill(2, 9, 4, 11, 'd')
    img.line(0, 4, 10, 4, 'k'); img.line(11, 5, 11, 14, 'k')
    img.fill(10, 3, 12, 5, 'B')
    arrow(img, 5, 8, 8, 5, 'R', 1)


@picture(12640)  # Düğüm Noktası Döndür
def rotate_node(img):
    img.line(7, 7, 14, 7, 'k'); img.line(7, 7, 2, 2, 'k'); img.line(7, 7, 7, 14, 'k')
    img.fill(6, 6, 8, 8, 'B')
    img.ellipse(7, 7, 5, 5, 'R', 100, 200)
    arrow_head(img, 2, 9, 'd', 'R', 1)


@picture(12620)  # Uç Noktası Edit
def edit_end_point(img):
    column(img, 0, 6, 3)
    beam(img, 3, 9, 7)
    img.dashed(10, 6, 14, 6, 'd', 1, 1); img.dashed(10, 8, 14, 8, 'd', 1, 1)
    img.fill(9, 6, 11, 8, 'B')
    arrow(img, 10, 11, 14, 11, 'R', 1)


@picture(11640)  # Kolon Boyutları
def column_sizes(img):
    img.box(2, 4, 8, 10, 'd')
    img.rect(2, 1, 13, 10, 'n')
    arrow(img, 2, 13, 13, 13, 'R', 1); arrow(img, 13, 13, 2, 13, 'R', 1)
    arrow(img, 8, 7, 12, 3, 'n', 1)


@picture(13930)  # Obje Yönü
def member_direction(img):
    column(img, 0, 5, 3); column(img, 13, 5, 3)
    beam(img, 3, 12, 6)
    arrow(img, 2, 12, 13, 12, 'R', 2)
    img.px(2, 11, 'R'); img.px(2, 13, 'R')


@picture(14220)  # Konsollar
def cantilevers(img):
    # a beam running past its last column, free at its end
    img.fill(1, 6, 4, 14, 'd'); img.rect(1, 6, 4, 14, 'k')
    img.box(0, 3, 15, 6, 'w')
    img.line(15, 3, 15, 6, 'R')
    arrow(img, 13, 0, 13, 2, 'R', 1)
    img.line(0, 14, 5, 14, 'o')


@picture(40010)  # Tipik Kiriş Belirle
def typical_beam(img):
    img.box(0, 0, 15, 14, 'Y')
    for x in (3, 7, 11):
        img.line(x, 1, x, 13, 'k')
    img.fill(6, 1, 8, 13, 'R')
    img.line(7, 1, 7, 13, 'k')


@picture(14030)  # Döşeme Yazısı Taşı
def move_slab_text(img):
    img.box(0, 0, 15, 14, 'Y')
    img.fill(2, 2, 7, 5, 'Y')
    write(img, 2, 2, 'D1', 'd')
    write(img, 7, 8, 'D1', 'k')
    arrow(img, 4, 8, 6, 10, 'R', 1)


@picture(14200)  # Betonarme Hesap Aksı Edit
def edit_slab_design_axis(img):
    img.box(0, 0, 15, 9, 'Y')
    img.dashed(1, 4, 14, 4, 'R', 3, 1)
    edit_badge(img, 8, 14)


@picture(14210)  # Betonarme Hesap Aksı Sil
def delete_slab_design_axis(img):
    img.box(0, 0, 15, 9, 'Y')
    img.dashed(1, 4, 14, 4, 'R', 3, 1)
    img.art(9, 9, '''
kk...kk
.kk.kk.
..kkk..
.kk.kk.
kk...kk''')


@picture(14290)  # Obje Katmanı Değiştir
def change_layer(img):
    for k, c in enumerate(['d', 'd', 'R']):
        y = 9 - 3 * k
        img.fill(3, y, 12, y + 3, c)
        img.line(3, y, 12, y, 'k'); img.line(3, y + 3, 12, y + 3, 'k')
        img.line(3, y, 1, y + 3, 'k'); img.line(12, y, 14, y + 3, 'k')
        img.line(1, y + 3, 14, y + 3, 'k')


@picture(14040)  # Çatıyı Yüzeylere Ayır
def roof_to_planes(img):
    img.polyline([(0, 13), (4, 4), (11, 4), (15, 13)], 'r', closed=True)
    img.line(4, 4, 0, 13, 'r')
    img.fill(5, 5, 10, 12, 'R')
    img.line(5, 12, 7, 7, 'k'); img.line(10, 12, 8, 7, 'k'); img.line(7, 7, 8, 7, 'k')
    img.fill(1, 6, 2, 7, 'w')


@picture(14150)  # Kesişen Duvarları Böl
def split_crossing_walls(img):
    img.fill(0, 5, 15, 8, 'r'); img.fill(6, 0, 9, 14, 'r')
    img.line(6, 5, 9, 8, 'w'); img.line(9, 5, 6, 8, 'w')
    img.rect(6, 5, 9, 8, 'Y')


def door_in_wall(img):
    img.fill(0, 10, 3, 13, 'r'); img.fill(12, 10, 15, 13, 'r')
    img.line(4, 10, 4, 13, 'k'); img.line(11, 10, 11, 13, 'k')


@picture(13620)  # Kanat Çevir
def flip_door_leaf(img):
    door_in_wall(img)
    img.line(4, 10, 4, 3, 'k')
    img.ellipse(4, 10, 7, 7, 'd', 0, 90)
    img.dashed(11, 10, 11, 3, 'B', 1, 1)
    arrow(img, 6, 1, 10, 1, 'R', 1)


@picture(13630)  # Yüz Çevir
def flip_door_side(img):
    img.fill(0, 6, 3, 9, 'r'); img.fill(12, 6, 15, 9, 'r')
    img.line(4, 6, 4, 1, 'k'); img.ellipse(4, 6, 5, 5, 'd', 0, 90)
    img.dashed(4, 9, 4, 14, 'B', 1, 1)
    arrow(img, 13, 2, 13, 12, 'R', 1)


@picture(13640)  # Açılış Yönü
def door_opening(img):
    door_in_wall(img)
    img.line(4, 10, 9, 4, 'k')
    img.ellipse(4, 10, 7, 7, 'd', 0, 90)
    img.ellipse(4, 10, 5, 5, 'R', 20, 80)
    arrow_head(img, 6, 5, 'u', 'R', 1)
