# Pictures of the 3D commands: the structural system in 3D, rendering and perspectives, sections of the
# building, lights, cameras, camera paths and the animation along them.
from .canvas import registry, arrow, settings_badge

PICTURES, picture = registry()


def frame_3d(img, c='k'):
    """A one-bay, one-storey frame in oblique projection."""
    img.line(1, 5, 9, 5, c); img.line(6, 1, 14, 1, c)
    img.line(1, 5, 6, 1, c); img.line(9, 5, 14, 1, c)
    img.line(1, 5, 1, 14, c); img.line(9, 5, 9, 14, c); img.line(14, 1, 14, 10, c)
    img.dashed(6, 1, 6, 10, 'd', 1, 1)


@picture(11830)  # Taşıyıcı Sistem
def structural_system(img):
    frame_3d(img)
    img.line(1, 9, 9, 9, 'k'); img.line(9, 9, 14, 5, 'k')


def cube(img, fill_front, fill_top, fill_side, ink='k'):
    img.fill(1, 6, 9, 14, fill_front)
    for k in range(5):
        img.line(1 + k + 1, 5 - k, 9 + k, 5 - k, fill_top)
        img.line(10 + k, 5 - k, 10 + k, 13 - k, fill_side)
    img.rect(1, 5, 9, 14, ink)
    img.line(1, 5, 6, 0, ink); img.line(9, 5, 14, 0, ink); img.line(6, 0, 14, 0, ink)
    img.line(14, 0, 14, 9, ink); img.line(9, 14, 14, 9, ink)


@picture(11390)  # Render
def render(img):
    cube(img, 'B', 'C', 'n')


@picture(11670)  # OpenGL Render
def opengl_render(img):
    cube(img, 'R', 'Y', 'r')


@picture(11400)  # Perspektif
def perspective(img):
    img.polyline([(0, 3), (9, 5), (9, 12), (0, 14)], 'k', closed=True)
    img.polyline([(9, 5), (15, 6), (15, 11), (9, 12)], 'k')
    img.dashed(0, 3, 15, 8, 'd', 1, 2)
    img.line(3, 7, 3, 13, 'n'); img.line(6, 6, 6, 13, 'n'); img.line(12, 7, 12, 11, 'n')


def cut_building(img):
    img.box(0, 3, 10, 14, 'w')
    img.fill(0, 8, 10, 8, 'k'); img.fill(0, 3, 10, 3, 'k')
    img.fill(0, 3, 1, 14, 'k'); img.fill(9, 3, 10, 14, 'k')
    img.line(10, 3, 15, 0, 'k'); img.line(10, 14, 15, 11, 'k'); img.line(15, 0, 15, 11, 'k')
    img.line(0, 3, 5, 0, 'k'); img.line(5, 0, 15, 0, 'k')


@picture(11570)  # Kesit Render
def section_render(img):
    cut_building(img)
    img.fill(2, 4, 8, 7, 'C'); img.fill(2, 9, 8, 13, 'C')
    img.fill(11, 2, 14, 10, 'n')
    img.line(11, 2, 11, 12, 'k')


@picture(11580)  # Kesit Perspektif
def section_perspective(img):
    cut_building(img)
    img.line(2, 13, 8, 9, 'd'); img.line(2, 7, 8, 4, 'd')


@picture(11610)  # Kesit (a section through the building)
def building_section(img):
    img.box(0, 2, 15, 14, 'w')
    img.fill(0, 2, 15, 2, 'k'); img.fill(0, 8, 15, 8, 'k'); img.fill(0, 14, 15, 14, 'k')
    img.fill(0, 2, 1, 14, 'k'); img.fill(7, 2, 8, 14, 'k'); img.fill(14, 2, 15, 14, 'k')
    img.fill(3, 0, 12, 1, 'R')
    img.line(3, 0, 3, 1, 'R')


def bulb(img, x, y, glow=True):
    img.ellipse(x, y, 3, 3, 'o', filled='Y')
    img.fill(x - 1, y + 4, x + 1, y + 5, 'd')
    if glow:
        for dx, dy in ((-5, 0), (5, 0), (0, -5), (-4, -4), (4, -4)):
            img.px(x + dx, y + dy, 'o')


@picture(13480)  # Noktasal (a point light)
def point_light(img):
    bulb(img, 7, 6)


@picture(13490)  # Yönlendirilmiş (a directed light)
def directed_light(img):
    img.ellipse(3, 3, 2, 2, 'o', filled='Y')
    img.ellipse(3, 3, 2, 2, 'o')
    for k in (0, 4):
        img.line(4 + k, 7 - k, 11 + k, 14 - k, 'o')
        img.line(11 + k, 14 - k, 11 + k, 12 - k, 'o')
        img.line(11 + k, 14 - k, 9 + k, 14 - k, 'o')


@picture(13500)  # Spot
def spot_light(img):
    img.fill(5, 0, 10, 3, 'k')
    img.line(4, 3, 11, 3, 'k')
    for y in range(4, 15):
        half = (y - 3) // 2 + 3
        img.line(7 - half + 1, y, 7 + half, y, 'Y')
    img.line(4, 4, 0, 14, 'o'); img.line(11, 4, 15, 14, 'o')


def camera(img, x=1, y=4):
    img.box(x, y, x + 9, y + 7, 'd')
    img.fill(x + 2, y - 2, x + 4, y - 1, 'k')
    img.ellipse(x + 5, y + 4, 2, 2, 'k', filled='C')
    img.polyline([(x + 10, y + 3), (x + 13, y + 1), (x + 13, y + 7), (x + 10, y + 5)], 'k', closed=True)


@picture(13510)  # Kamera Tanımla
def define_camera(img):
    camera(img)


@picture(13540)  # Işık Kaynağı Ayarları
def light_settings(img):
    bulb(img, 6, 5)
    settings_badge(img)


@picture(13550)  # Kamera Ayarları
def camera_settings(img):
    camera(img, 0, 3)
    settings_badge(img)


@picture(13520)  # Kamera Taşı
def move_camera(img):
    camera(img, 0, 2)
    arrow(img, 2, 13, 12, 13, 'R', 2)


def camera_path(img):
    pts = [(1, 13), (3, 9), (6, 8), (9, 10), (12, 8), (14, 3)]
    img.polyline(pts, 'B')
    for p in pts[1:-1]:
        img.px(*p, 'R')


@picture(13560)  # Kamera Yolu Tanımla
def define_camera_path(img):
    camera_path(img)
    img.box(0, 0, 6, 4, 'd')
    img.px(3, 2, 'C')


@picture(11460)  # Animasyon
def animation(img):
    img.box(0, 1, 15, 13, 'k')
    for y in (2, 12):
        for x in range(1, 15, 3):
            img.px(x, y, 'w')
    img.fill(2, 4, 6, 10, 'C'); img.fill(9, 4, 13, 10, 'C')
    img.px(4, 8, 'n'); img.px(11, 6, 'n'); img.px(10, 7, 'n')
