# Pictures of the architectural commands: walls, doors and windows, roofs and roof planes, and stairs.
from .canvas import registry, arrow, arrow_head, settings_badge, edit_badge, cross_badge, write

PICTURES, picture = registry()


def brick_wall(img, x0=0, y0=2, x1=15, y1=12):
    img.fill(x0, y0, x1, y1, 'r')
    for y in range(y0, y1 + 1, 3):
        img.line(x0, y, x1, y, 'd')
    for row, y in enumerate(range(y0 + 1, y1, 3)):
        for x in range(x0 + 2 + (row % 2) * 4, x1 + 1, 8):
            img.line(x, y, x, y + 1, 'd')


@picture(14100)  # Duvar
def wall(img):
    brick_wall(img)
    img.fill(0, 13, 15, 13, 'k')


@picture(14110)  # Dörtgen Duvar
def rectangular_wall(img):
    img.fill(0, 0, 15, 14, 'r')
    img.box(3, 3, 12, 11, '.', 'k')
    img.rect(0, 0, 15, 14, 'k')


@picture(14120)  # Duvar Ayarları
def wall_settings(img):
    wall(img)
    settings_badge(img)


@picture(14130)  # Duvar Uzat - Böl
def extend_split_wall(img):
    img.fill(0, 4, 8, 9, 'r'); img.rect(0, 4, 8, 9, 'k')
    img.dashed(9, 4, 15, 4, 'k', 1, 1); img.dashed(9, 9, 15, 9, 'k', 1, 1)
    arrow(img, 9, 12, 14, 12, 'R', 1)
    img.line(4, 1, 4, 12, 'B')


@picture(14140)  # Duvar Edit
def edit_wall(img):
    brick_wall(img, 0, 1, 15, 8)
    edit_badge(img, 8, 14)


def door_plan(img):
    img.fill(0, 10, 2, 13, 'r'); img.fill(13, 10, 15, 13, 'r')
    img.rect(0, 10, 2, 13, 'k'); img.rect(13, 10, 15, 13, 'k')
    img.line(3, 10, 3, 1, 'k')
    img.ellipse(3, 10, 9, 9, 'd', 0, 90)


@picture(12770)  # Kapı/Pencere
def door_window(img):
    door_plan(img)


@picture(12800)  # Kapı / Pencere Ayarları
def door_window_settings(img):
    door_plan(img)
    settings_badge(img)


@picture(13530)  # RUD Açılış Açılarını Değiştir
def door_opening_angle(img):
    door_plan(img)
    img.line(3, 10, 10, 4, 'B')
    img.ellipse(3, 10, 5, 5, 'R', 40, 90)


ROOF = [(0, 13), (4, 4), (11, 4), (15, 13)]


@picture(14050)  # Çatı
def roof(img):
    for y in range(5, 13):
        img.line(4 - (y - 4) // 2, y, 11 + (y - 4) // 2, y, 'R')
    img.polyline(ROOF, 'r', closed=True)
    for x in range(2, 15, 3):
        img.line(x, 12, x + 1, 9, 'r')


@picture(14060)  # Çatı Ayarları
def roof_settings(img):
    roof(img)
    settings_badge(img)


@picture(14070)  # Çatı Yüzeyi
def roof_plane(img):
    img.polyline([(1, 12), (7, 2), (14, 12)], 'd', closed=True)
    for y in range(4, 12):
        half = (y - 2) * 6 // 10
        img.line(7 - half + 1, y, 7 + half - 1, y, 'R')
    img.polyline([(1, 12), (7, 2), (14, 12)], 'r', closed=True)


@picture(14080)  # Çatı Yüzeyi Ayarları
def roof_plane_settings(img):
    roof_plane(img)
    settings_badge(img)


def flight(img, x0=1, x1=14, y0=3, y1=11):
    """A stair flight in plan: its outline, the treads and the walking line."""
    img.box(x0, y0, x1, y1, 'w')
    for x in range(x0 + 2, x1, 2):
        img.line(x, y0, x, y1, 'k')
    middle = (y0 + y1) // 2
    img.line(x0 + 1, middle, x1 - 1, middle, 'B')
    arrow_head(img, x1 - 1, middle, 'r', 'B', 1)


def skewed_flight(img, right=12):
    """A flight whose end is pulled askew."""
    img.polyline([(1, 3), (right, 1), (right, 13), (1, 11)], 'k', closed=True)
    for x in range(3, right, 2):
        top = 3 - (x - 1) * 2 // (right - 1)
        img.line(x, top + 1, x, 11 + (x - 1) * 2 // (right - 1) - 1, 'k')


def curved_flight(img):
    img.ellipse(13, 14, 12, 12, 'k', 90, 180)
    img.ellipse(13, 14, 5, 5, 'k', 90, 180)
    for a in (100, 120, 140, 160):
        import math
        r = math.radians(a)
        img.line(round(13 + 6 * math.cos(r)), round(14 - 6 * math.sin(r)),
                 round(13 + 11 * math.cos(r)), round(14 - 11 * math.sin(r)), 'k')


@picture(13830)  # Merdiven
def stair(img):
    flight(img)


@picture(13840)  # Merdiven Ayarları
def stair_settings(img):
    flight(img, 0, 13, 1, 9)
    settings_badge(img)


@picture(13850)  # Merdiven Parametrelerini Değiştir
def stair_parameters(img):
    flight(img, 0, 13, 1, 9)
    edit_badge(img, 8, 14)


@picture(13860)  # Korkuluk Sakla/Göster
def railing_show_hide(img):
    flight(img, 1, 14, 5, 13)
    img.fill(1, 3, 14, 4, 'o')
    img.dashed(1, 1, 14, 1, 'o', 2, 2)


@picture(13870)  # Korkuluk Sayısı Edit
def railing_count(img):
    flight(img, 1, 10, 4, 11)
    img.fill(1, 2, 10, 3, 'o'); img.fill(1, 12, 10, 13, 'o')
    write(img, 12, 5, '2', 'R')


@picture(13880)  # Merdiven Deformasyonu
def stair_deformation(img):
    skewed_flight(img)
    arrow(img, 12, 13, 15, 14, 'R', 1)
    img.line(12, 1, 15, 0, 'R')


@picture(13890)  # Merdiven Kaydet
def save_stair(img):
    flight(img, 0, 11, 0, 7)
    img.art(8, 8, '''
kkkkkkkk
knwwwwnk
knnnnnnk
knddkdnk
kkkkkkkk''')


@picture(13900)  # Merdiven Deformasyonunu İptal Et
def cancel_stair_deformation(img):
    skewed_flight(img, 10)
    cross_badge(img, 10, 9)
    cross_badge(img, 11, 9)


@picture(13910)  # İkincil Merdiven Deformasyonu
def secondary_stair_deformation(img):
    curved_flight(img)
    arrow(img, 14, 3, 14, 7, 'R', 1)


@picture(13920)  # İkincil Merdiven Deformasyonunu İptal Et
def cancel_secondary_stair_deformation(img):
    curved_flight(img)
    cross_badge(img, 10, 9)
    cross_badge(img, 11, 9)
