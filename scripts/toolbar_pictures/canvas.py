# The drawing surface of the toolbar pictures: 16x15 pixels in the 16 colours of the classic palette, with the
# pixel operations and the small symbols (members, pages, badges, arrows) that many pictures share.
import math

WIDTH, HEIGHT = 16, 15

# The 16 colours by the letters the pictures are drawn with. Grey 192 is the button face and grey 128 the shadow:
# the toolbar loader maps both to the system's 3D colours, so grey 192 is the transparent background.
PALETTE = [
    ('k', (0, 0, 0)), ('r', (128, 0, 0)), ('g', (0, 128, 0)), ('o', (128, 128, 0)),
    ('n', (0, 0, 128)), ('p', (128, 0, 128)), ('t', (0, 128, 128)), ('d', (128, 128, 128)),
    ('.', (192, 192, 192)), ('R', (255, 0, 0)), ('G', (0, 255, 0)), ('Y', (255, 255, 0)),
    ('B', (0, 0, 255)), ('M', (255, 0, 255)), ('C', (0, 255, 255)), ('w', (255, 255, 255)),
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}
BACKGROUND = '.'


class Image:
    def __init__(self):
        self.rows = [[BACKGROUND] * WIDTH for _ in range(HEIGHT)]

    def px(self, x, y, c):
        if 0 <= x < WIDTH and 0 <= y < HEIGHT:
            self.rows[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        # Bresenham, both ends drawn.
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
        err = dx + dy
        while True:
            self.px(x0, y0, c)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polyline(self, points, c, closed=False):
        pts = list(points) + ([points[0]] if closed else [])
        for a, b in zip(pts, pts[1:]):
            self.line(*a, *b, c)

    def dashed(self, x0, y0, x1, y1, c, on=2, off=1):
        n = max(abs(x1 - x0), abs(y1 - y0))
        for i in range(n + 1):
            if i % (on + off) < on:
                self.px(round(x0 + (x1 - x0) * i / max(n, 1)), round(y0 + (y1 - y0) * i / max(n, 1)), c)

    def rect(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.px(x, y0, c)
            self.px(x, y1, c)
        for y in range(y0, y1 + 1):
            self.px(x0, y, c)
            self.px(x1, y, c)

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px(x, y, c)

    def box(self, x0, y0, x1, y1, paper, ink='k'):
        self.fill(x0, y0, x1, y1, paper)
        self.rect(x0, y0, x1, y1, ink)

    def ellipse(self, cx, cy, rx, ry, c, start=0, end=360, filled=None):
        if filled:
            for y in range(HEIGHT):
                for x in range(WIDTH):
                    if ((x - cx) / (rx + 0.3)) ** 2 + ((y - cy) / (ry + 0.3)) ** 2 <= 1:
                        self.px(x, y, filled)
        steps = 240
        for i in range(steps + 1):
            a = math.radians(start + (end - start) * i / steps)
            self.px(int(round(cx + rx * math.cos(a))), int(round(cy - ry * math.sin(a))), c)

    def art(self, x0, y0, text):
        """Pixels given as rows of colour letters; a blank leaves the pixel as it is."""
        for dy, row in enumerate(text.strip('\n').split('\n')):
            for dx, ch in enumerate(row):
                if ch != ' ':
                    self.px(x0 + dx, y0 + dy, ch)

    def clear(self, x0, y0, x1, y1):
        self.fill(x0, y0, x1, y1, BACKGROUND)


def registry():
    """A table of pictures by command and the decorator that fills it: @picture(11290) over a drawing function."""
    table = {}

    def picture(*commands):
        def register(draw):
            for command in commands:
                if command in table:
                    raise ValueError('two pictures for %d' % command)
                table[command] = draw
            return draw
        return register
    return table, picture


# A 3x5 pixel font: capital letters, digits and a few signs, five rows of three pixels each.
FONT = {
    'A': '.#. #.# ### #.# #.#', 'B': '##. #.# ##. #.# ##.', 'C': '.## #.. #.. #.. .##', 'D': '##. #.# #.# #.# ##.',
    'E': '### #.. ##. #.. ###', 'F': '### #.. ##. #.. #..', 'G': '.## #.. #.# #.# .##', 'H': '#.# #.# ### #.# #.#',
    'I': '### .#. .#. .#. ###', 'J': '..# ..# ..# #.# .#.', 'K': '#.# #.# ##. #.# #.#', 'L': '#.. #.. #.. #.. ###',
    'M': '#.# ### ### #.# #.#', 'N': '##. #.# #.# #.# #.#', 'O': '.#. #.# #.# #.# .#.', 'P': '##. #.# ##. #.. #..',
    'Q': '.#. #.# #.# #.# .##', 'R': '##. #.# ##. #.# #.#', 'S': '.## #.. .#. ..# ##.', 'T': '### .#. .#. .#. .#.',
    'U': '#.# #.# #.# #.# ###', 'V': '#.# #.# #.# #.# .#.', 'W': '#.# #.# #.# ### #.#', 'X': '#.# #.# .#. #.# #.#',
    'Y': '#.# #.# .#. .#. .#.', 'Z': '### ..# .#. #.. ###', '0': '### #.# #.# #.# ###', '1': '.#. ##. .#. .#. ###',
    '2': '##. ..# .#. #.. ###', '3': '##. ..# .#. ..# ##.', '4': '#.# #.# ### ..# ..#', '5': '### #.. ##. ..# ##.',
    '6': '.## #.. ### #.# ###', '7': '### ..# .#. .#. .#.', '8': '### #.# ### #.# ###', '9': '### #.# ### ..# ##.',
    '+': '... .#. ### .#. ...', '-': '... ... ### ... ...', '?': '##. ..# .#. ... .#.', '/': '..# ..# .#. #.. #..',
    '=': '... ### ... ### ...', ' ': '... ... ... ... ...',
}


def glyph_pixels(ch):
    for gy, row in enumerate(FONT[ch].split()):
        for gx, bit in enumerate(row):
            if bit == '#':
                yield gx, gy


def write(img, x, y, text, c):
    """Letters of the small font, four pixels apart."""
    for ch in text:
        for gx, gy in glyph_pixels(ch):
            img.px(x + gx, y + gy, c)
        x += 4


# Shared symbols ------------------------------------------------------------------------------------------------

def grip(img, x, y, c='B'):
    img.rect(x - 1, y - 1, x + 1, y + 1, c)


def arrow_head(img, x, y, direction, c, size=2):
    """The head of an arrow pointing at (x, y): 'l', 'r', 'u' or 'd'."""
    for i in range(1, size + 1):
        if direction == 'r':
            img.px(x - i, y - i, c); img.px(x - i, y + i, c)
        elif direction == 'l':
            img.px(x + i, y - i, c); img.px(x + i, y + i, c)
        elif direction == 'u':
            img.px(x - i, y + i, c); img.px(x + i, y + i, c)
        else:
            img.px(x - i, y - i, c); img.px(x + i, y - i, c)


def arrow(img, x0, y0, x1, y1, c, size=2):
    img.line(x0, y0, x1, y1, c)
    if y0 == y1:
        arrow_head(img, x1, y1, 'r' if x1 > x0 else 'l', c, size)
    elif x0 == x1:
        arrow_head(img, x1, y1, 'd' if y1 > y0 else 'u', c, size)
    else:
        sx, sy = (1 if x1 > x0 else -1), (1 if y1 > y0 else -1)
        img.line(x1, y1, x1 - sx * size, y1, c)
        img.line(x1, y1, x1, y1 - sy * size, c)


def column(img, x, y, size=3, c='k'):
    """A column in plan: a filled square whose top left corner is (x, y)."""
    img.fill(x, y, x + size - 1, y + size - 1, c)


def beam(img, x0, x1, y, c='k'):
    """A beam in plan from x0 to x1: a white band three pixels high with its edges, centred on y."""
    img.fill(x0, y - 1, x1, y + 1, 'w')
    img.line(x0, y - 1, x1, y - 1, c)
    img.line(x0, y + 1, x1, y + 1, c)


def vbeam(img, x, y0, y1, c='k'):
    img.fill(x - 1, y0, x + 1, y1, 'w')
    img.line(x - 1, y0, x - 1, y1, c)
    img.line(x + 1, y0, x + 1, y1, c)


def axis_line(img, x0, y0, x1, y1, c='R'):
    """An axis: a dash-dot line."""
    img.dashed(x0, y0, x1, y1, c, 3, 1)


def bubble(img, cx, cy, r=2, c='R'):
    img.ellipse(cx, cy, r, r, c, filled='w')
    img.ellipse(cx, cy, r, r, c)


def hatch(img, x0, y0, x1, y1, c, step=3):
    """Diagonal hatching inside a rectangle."""
    for k in range(-(y1 - y0) - step, x1 - x0 + 1, step):
        for t in range(0, y1 - y0 + 1):
            x, y = x0 + k + t, y1 - t
            if x0 <= x <= x1 and y0 <= y <= y1:
                img.px(x, y, c)


# Mini members: the member a family of commands (parameters, tables, rebars, reports, drawings) is about, drawn
# in a box whose top left corner is (x, y), seven pixels wide and six high.

def mini_column(img, x, y):
    img.box(x + 1, y, x + 5, y + 5, 'd')
    img.line(x + 1, y, x + 5, y + 5, 'k'); img.line(x + 5, y, x + 1, y + 5, 'k')


def mini_beam(img, x, y):
    img.fill(x, y + 1, x + 1, y + 4, 'k'); img.fill(x + 5, y + 1, x + 6, y + 4, 'k')
    img.fill(x + 2, y + 2, x + 4, y + 3, 'w')
    img.line(x + 2, y + 1, x + 4, y + 1, 'k'); img.line(x + 2, y + 4, x + 4, y + 4, 'k')


def mini_panel(img, x, y):
    img.box(x, y + 1, x + 6, y + 4, 'd')
    img.line(x + 1, y + 3, x + 2, y + 2, 'k'); img.line(x + 3, y + 3, x + 4, y + 2, 'k')
    img.px(x + 5, y + 3, 'k')


def mini_slab(img, x, y):
    img.box(x, y, x + 6, y + 5, 'Y')
    img.line(x + 1, y + 4, x + 5, y + 1, 'r')


def mini_ribbed(img, x, y):
    img.box(x, y, x + 6, y + 5, 'Y')
    for xx in (x + 2, x + 4):
        img.line(xx, y + 1, xx, y + 4, 'k')


def mini_waffle(img, x, y):
    img.box(x, y, x + 6, y + 5, 'Y')
    for xx in (x + 2, x + 4):
        img.line(xx, y + 1, xx, y + 4, 'k')
    img.line(x + 1, y + 2, x + 5, y + 2, 'k'); img.line(x + 1, y + 3, x + 5, y + 3, 'k')
    img.line(x + 1, y + 3, x + 5, y + 3, 'Y')


def mini_strip(img, x, y):
    img.box(x, y + 1, x + 6, y + 4, 'w')
    img.px(x + 2, y + 3, 'd'); img.px(x + 3, y + 2, 'd'); img.px(x + 5, y + 3, 'd'); img.px(x + 6, y + 2, 'd')
    img.fill(x + 3, y + 2, x + 4, y + 3, 'k')


def mini_footing(img, x, y):
    img.box(x, y, x + 6, y + 5, 'w', 'o')
    img.fill(x + 2, y + 2, x + 4, y + 3, 'k')


def mini_tie(img, x, y):
    img.rect(x, y + 1, x + 1, y + 4, 'k'); img.rect(x + 5, y + 1, x + 6, y + 4, 'k')
    img.line(x + 2, y + 2, x + 4, y + 2, 'k'); img.line(x + 2, y + 3, x + 4, y + 3, 'k')


def mini_raft(img, x, y):
    img.box(x, y, x + 6, y + 5, 'g')
    img.px(x + 2, y + 2, 'k'); img.px(x + 4, y + 3, 'k'); img.px(x + 2, y + 4, 'G'); img.px(x + 5, y + 1, 'G')


def mini_axis(img, x, y):
    bubble(img, x + 3, y + 1, 1)
    img.line(x + 3, y + 3, x + 3, y + 5, 'R')


MINI = {
    'column': mini_column, 'beam': mini_beam, 'panel': mini_panel, 'slab': mini_slab, 'ribbed': mini_ribbed,
    'waffle': mini_waffle, 'strip': mini_strip, 'footing': mini_footing, 'tie': mini_tie, 'raft': mini_raft,
    'axis': mini_axis,
}


# Badges: small marks in the lower right corner that say what is done with the thing drawn behind them.

def settings_badge(img):
    """A small dialog window: the settings of the thing drawn."""
    img.box(8, 8, 15, 14, 'w')
    img.line(9, 9, 14, 9, 'n')
    img.px(10, 11, 'k'); img.px(11, 12, 'k'); img.px(12, 11, 'k'); img.px(13, 10, 'k')


def edit_badge(img, x=9, y=14):
    """A small pencil: the thing drawn is edited."""
    for i in range(5):
        img.px(x + 1 + i, y - 1 - i, 'Y')
        img.px(x + 1 + i, y - 2 - i, 'k')
        img.px(x + 2 + i, y - 1 - i, 'k')
    img.px(x, y, 'k')
    img.px(x + 6, y - 6, 'R')


def cross_badge(img, x=10, y=9):
    """A red cross: the thing drawn is deleted or cancelled."""
    for d in range(5):
        img.px(x + d, y + d, 'R'); img.px(x + 4 - d, y + d, 'R')
    for d in range(4):
        img.px(x + d + 1, y + d, 'R'); img.px(x + 3 - d, y + d, 'R')


def check_badge(img, x=9, y=9, c='g'):
    img.art(x, y, '''
.....c
....cc
c..cc.
cccc..
.cc...'''.replace('c', c))


def page(img, x0=3, y0=0, x1=12, y1=14):
    """A sheet of paper with its corner folded."""
    img.fill(x0, y0, x1, y1, 'w')
    img.rect(x0, y0, x1, y1, 'k')
    img.clear(x1 - 2, y0, x1, y0 + 2)
    img.line(x1 - 3, y0, x1, y0 + 3, 'k')
    img.line(x1 - 3, y0, x1 - 3, y0 + 3, 'k')
    img.line(x1 - 3, y0 + 3, x1, y0 + 3, 'k')
    img.px(x1 - 2, y0 + 2, 'd')


def window_frame(img, x0=0, y0=1, x1=15, y1=13, body='w'):
    """A window with its title bar."""
    img.box(x0, y0, x1, y1, body)
    img.fill(x0 + 1, y0 + 1, x1 - 1, y0 + 2, 'n')
    img.px(x1 - 2, y0 + 1, 'w')
