#!/usr/bin/env python3
# Draws the command images of the toolbars (16x15 each, 16 colours, the classic grey background) and writes the
# toolbar bitmaps and the toolbar block of the resource script. Standard library only.
#
#   python3 scripts/toolbar_images.py    writes resources/toolbars/<toolbar id>.bmp and the toolbar block of
#                                        resources/orvstatik.rc
#
# The commands a user meets first have drawn pictures; every other command shows its short name in a small
# pixel font inside a frame, coloured by the family of the command.
import os
import struct
import sys

WIDTH, HEIGHT = 16, 15

# The 16 colours of the classic palette, by the letters the pictures below are drawn with. Grey 192 is the button
# face and grey 128 the shadow: the toolbar loader maps both to the system's 3D colours.
PALETTE = [
    ('k', (0, 0, 0)), ('r', (128, 0, 0)), ('g', (0, 128, 0)), ('o', (128, 128, 0)),
    ('n', (0, 0, 128)), ('p', (128, 0, 128)), ('t', (0, 128, 128)), ('d', (128, 128, 128)),
    ('.', (192, 192, 192)), ('R', (255, 0, 0)), ('G', (0, 255, 0)), ('Y', (255, 255, 0)),
    ('B', (0, 0, 255)), ('M', (255, 0, 255)), ('C', (0, 255, 255)), ('w', (255, 255, 255)),
]
INDEX = {letter: i for i, (letter, _) in enumerate(PALETTE)}


class Image:
    def __init__(self):
        self.rows = [['.'] * WIDTH for _ in range(HEIGHT)]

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

    def ellipse(self, cx, cy, rx, ry, c, start=0, end=360, filled=None):
        import math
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
        for dy, row in enumerate(text.strip('\n').split('\n')):
            for dx, ch in enumerate(row):
                if ch != ' ':
                    self.px(x0 + dx, y0 + dy, ch)


# A 3x5 pixel font for the short names: capital letters and digits, five rows of three pixels each.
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
}


def glyph_pixels(ch):
    """The (x, y) pixels of a character of the small font."""
    for gy, row in enumerate(FONT[ch].split()):
        for gx, bit in enumerate(row):
            if bit == '#':
                yield gx, gy


def label_image(text, ink, paper):
    """A framed short name: the picture of a command that has no drawing of its own."""
    img = Image()
    img.fill(1, 2, 14, 12, paper)
    img.rect(1, 2, 14, 12, 'd')
    img.line(2, 13, 15, 13, 'k')
    img.line(15, 3, 15, 13, 'k')
    width = 4 * len(text) - 1
    x = 1 + (14 - width + 1) // 2
    for ch in text:
        for gx, gy in glyph_pixels(ch):
            img.px(x + gx, 5 + gy, ink)
        x += 4
    return img


def family_colours(command):
    """Ink and paper of a short-name picture, by the family of the command."""
    if 11710 <= command <= 12460 or 14365 <= command <= 14371 or 40013 <= command <= 40015:
        return 'r', 'w'   # analysis, design, detail drawings and reports
    if 17000 <= command <= 17099:
        return 'k', 'w'   # fields of the command toolbars
    if 11000 <= command < 11700:
        return 'n', 'w'   # project, windows and drawing aids
    return 'g', 'w'       # drawing and editing commands


# Every command of the program with the short name its picture shows when it has no drawing of its own.
COMMANDS = [
    (11030, "YER"), (11150, "PRC"), (11160, "DIK"), (11170, "IZK"), (11180, "IZC"), (11200, "YEC"),
    (11210, "HES"), (11220, "HIS"), (11230, "STC"), (11240, "KAG"), (11250, "ORN"), (11260, "UCN"),
    (11270, "KES"), (11280, "EYN"), (11290, "YEP"), (11300, "PRY"), (11310, "PRK"), (11320, "PKA"),
    (11330, "PYI"), (11340, "DNK"), (11350, "GEY"), (11360, "YKA"), (11370, "DNC"), (11380, "KPM"),
    (11390, "REN"), (11400, "PER"), (11410, "HCM"), (11420, "PRG"), (11430, "HEA"), (11450, "BMY"),
    (11460, "ANI"), (11470, "AYY"), (11480, "AYK"), (11490, "DSV"), (11500, "KSV"), (11510, "PSV"),
    (11520, "YLO"), (11530, "XLO"), (11540, "LOU"), (11550, "SAN"), (11560, "MET"), (11570, "KER"),
    (11580, "KEP"), (11590, "2BA"), (11610, "KST"), (11620, "PKD"), (11630, "Y2C"), (11640, "KOB"),
    (11650, "GPY"), (11660, "GPK"), (11670, "OPR"), (11680, "ODP"), (11700, "OZE"), (11710, "PGE"),
    (11720, "DOS"), (11730, "KAP"), (11740, "YUA"), (11750, "DKA"), (11760, "ANB"), (11770, "3CA"),
    (11780, "TEA"), (11790, "RDA"), (11800, "DOA"), (11810, "TDP"), (11820, "KIY"), (11830, "TSI"),
    (11840, "DOK"), (11850, "ACA"), (11860, "PLA"), (11870, "POA"), (11880, "KOA"), (11890, "KIA"),
    (11900, "KDA"), (11910, "KKB"), (11920, "920"), (11930, "BKA"), (11940, "TET"), (11950, "PED"),
    (11960, "NEA"), (11970, "KAA"), (11980, "STA"), (11990, "KPL"), (12000, "TAP"), (12010, "USK"),
    (12020, "KIK"), (12030, "DIA"), (12040, "KGB"), (12050, "KEY"), (12060, "KAD"), (12070, "YUC"),
    (12080, "UCK"), (12090, "DND"), (12100, "DOB"), (12110, "NER"), (12120, "KAS"), (12130, "KYU"),
    (12140, "KID"), (12150, "PAB"), (12160, "TTP"), (12170, "STP"), (12180, "STD"), (12190, "DOP"),
    (12200, "BKR"), (12210, "PAP"), (12220, "NKP"), (12230, "DYK"), (12240, "DEY"), (12250, "250"),
    (12260, "KOK"), (12270, "SER"), (12280, "KPA"), (12290, "PPA"), (12300, "KIP"), (12310, "BKP"),
    (12320, "DPA"), (12330, "RDP"), (12340, "TTE"), (12350, "STM"), (12360, "NEK"), (12370, "KDO"),
    (12380, "BKD"), (12390, "KOD"), (12400, "STE"), (12410, "TTD"), (12420, "DOD"), (12430, "RDD"),
    (12440, "NED"), (12450, "KSD"), (12460, "PAD"), (12470, "HEK"), (12480, "CHT"), (12490, "KOP"),
    (12500, "FAS"), (12510, "KKO"), (12520, "KOY"), (12530, "DKO"), (12540, "YAP"), (12550, "DOY"),
    (12560, "TEC"), (12570, "DOC"), (12580, "AXS"), (12590, "AKC"), (12600, "PRE"), (12610, "STR"),
    (12620, "END"), (12630, "TRI"), (12640, "ROT"), (12650, "AXI"), (12660, "CON"), (12670, "AKO"),
    (12680, "FOU"), (12690, "SUT"), (12700, "FOS"), (12710, "TTC"), (12720, "SBC"), (12730, "SCO"),
    (12740, "SBM"), (12750, "SBS"), (12760, "KOC"), (12770, "KPC"), (12780, "ETI"), (12790, "LDS"),
    (12800, "KPE"), (12810, "ETA"), (12820, "KCI"), (12830, "COP"), (12840, "COC"), (12850, "CRL"),
    (12860, "COR"), (12870, "CRC"), (12880, "CPE"), (12890, "COS"), (12900, "BEA"), (12910, "KIC"),
    (12920, "BES"), (12930, "SUC"), (12940, "DCI"), (12950, "CEM"), (12960, "YAY"), (12970, "Y3N"),
    (12980, "YAZ"), (12990, "KUC"), (13000, "LIS"), (13010, "TES"), (13020, "ZOP"), (13030, "ZOC"),
    (13040, "GEZ"), (13050, "ZOH"), (13060, "LNT"), (13070, "GET"), (13080, "PAN"), (13090, "ARR"),
    (13100, "YEO"), (13110, "DBO"), (13120, "SLS"), (13130, "DDL"), (13140, "IOA"), (13150, "LIM"),
    (13160, "160"), (13170, "CIZ"), (13180, "DON"), (13190, "TAS"), (13200, "TRM"), (13210, "UZA"),
    (13220, "OFF"), (13230, "SIM"), (13260, "SIL"), (13270, "IOC"), (13280, "DIS"), (13290, "DIO"),
    (13300, "SOC"), (13310, "CRS"), (13320, "CSE"), (13330, "SEC"), (13340, "SES"), (13350, "SEF"),
    (13360, "TAM"), (13370, "ILO"), (13380, "KKC"), (13390, "SSE"), (13400, "TAR"), (13410, "RES"),
    (13420, "PAT"), (13430, "BIT"), (13440, "TAA"), (13450, "DIR"), (13460, "PAR"), (13470, "OBE"),
    (13480, "NIK"), (13490, "YIK"), (13500, "SIK"), (13510, "KAT"), (13520, "KTA"), (13530, "PSA"),
    (13540, "LSS"), (13550, "KMA"), (13560, "KYT"), (13570, "PEN"), (13580, "STN"), (13590, "STK"),
    (13600, "UND"), (13610, "RED"), (13620, "620"), (13630, "HIK"), (13640, "BKB"), (13650, "INA"),
    (13660, "IND"), (13670, "KLO"), (13680, "GEK"), (13690, "BDS"), (13700, "GEX"), (13710, "BMP"),
    (13720, "BIA"), (13730, "QRE"), (13740, "MRA"), (13750, "FND"), (13760, "OLC"), (13770, "OLR"),
    (13780, "IMP"), (13790, "DEF"), (13800, "OBB"), (13810, "PAC"), (13820, "PPS"), (13830, "MEC"),
    (13840, "MEA"), (13850, "MPD"), (13860, "KSG"), (13870, "KSE"), (13880, "MED"), (13890, "MEK"),
    (13900, "MDI"), (13910, "IMD"), (13920, "IKM"), (13930, "OBY"), (13940, "BRE"), (13950, "FIL"),
    (13960, "CHA"), (13970, "FCA"), (13980, "CAL"), (13990, "BEE"), (14000, "NUE"), (14010, "KBE"),
    (14020, "KNE"), (14030, "SLM"), (14040, "EXP"), (14050, "CAC"), (14060, "CAA"), (14070, "CYC"),
    (14080, "CYA"), (14100, "DUC"), (14110, "DDU"), (14120, "DUA"), (14130, "DUB"), (14140, "DUE"),
    (14150, "TIM"), (14160, "PDI"), (14170, "BKC"), (14180, "CBC"), (14190, "SKC"), (14200, "SCL"),
    (14210, "SCD"), (14220, "KON"), (14230, "NYC"), (14240, "CIY"), (14250, "LOS"), (14260, "KOT"),
    (14270, "ICE"), (14280, "HAK"), (14290, "OKD"), (14300, "EDR"), (14310, "SOP"), (14320, "ONP"),
    (14330, "SCI"), (14340, "ESM"), (14350, "DKE"), (14360, "ZOS"), (14361, "SAE"), (14362, "TAN"),
    (14363, "CIC"), (14364, "ETC"), (14365, "AKB"), (14366, "TTB"), (14367, "STB"), (14368, "KBT"),
    (14369, "KBI"), (14370, "BKI"), (14371, "PBT"), (40010, "TKB"), (40012, "OIN"), (40013, "KMD"),
    (40014, "NKK"), (40015, "AAD"),
]


# Pictures

def new_page(img, x0=3, y0=1, x1=12, y1=13):
    img.fill(x0, y0, x1, y1, 'w')
    img.rect(x0, y0, x1, y1, 'k')
    # the folded corner
    for i in range(4):
        img.line(x1 - 3 + i, y0, x1, y0, '.')
    img.line(x1 - 4, y0, x1, y0 + 4, 'k')
    img.line(x1 - 4, y0, x1 - 4, y0 + 4, 'k')
    img.line(x1 - 4, y0 + 4, x1, y0 + 4, 'k')
    img.line(x1, y0 + 4, x1, y1, 'k')
    img.fill(x1 - 3, y0 + 1, x1 - 3, y0 + 3, 'w')
    img.px(x1 - 2, y0 + 2, 'w')


def draw_new(img):
    new_page(img)


def draw_open(img):
    img.art(0, 1, '''
..........kkk...
.........k...k.k
..............kk
.kkkk........kkk
kYwYwk..........
kwYwYwkkkkkkkk..
kYwYwYwYwYwYwk..
kwYwYkkkkkkkkkkk
kYwYkoooooooook.
kwYkoooooooook..
kYkoooooooook...
kkoooooooook....
kkkkkkkkkkk.....''')


def draw_save(img):
    img.art(0, 1, '''
.kkkkkkkkkkkkkk.
.knnwwwwwwwwnnk.
.knnwwwwwwwwnnk.
.knnwwwwwwwwnnk.
.knnwwwwwwwwnnk.
.knnnnnnnnnnnnk.
.knnnnnnnnnnnnk.
.knnddddddddnnk.
.knnddkkddddnnk.
.knnddkkddddnnk.
.knnddkkddddnnk.
.kknddddddddnnk.
.kkkkkkkkkkkkkk.''')


def draw_print(img):
    img.art(0, 1, '''
....kkkkkkkk....
....kwwwwwwk....
....kwkkkkwk....
....kwwwwwwk....
.kkkkkkkkkkkkkk.
.kwwwwwwwwwwwwk.
.kddddddddddGdk.
.kddddddddddddk.
.kkkkkkkkkkkkkk.
...kwwwwwwwwk...
...kwkkkkkkwk...
...kwwwwwwwwk...
...kkkkkkkkkk...''')


UNDO = '''
...n............
..nn............
.nnnnnnnnnn.....
nnnnnnnnnnnn....
.nn.......nnn...
..n........nn...
............nn..
............nn..
............nn..
...........nn...
..........nnn...
......nnnnnn....
......nnnnn.....'''


def draw_undo(img):
    img.art(1, 1, UNDO)


def draw_redo(img):
    img.art(0, 1, '\n'.join(row[::-1] for row in UNDO.strip('\n').split('\n')))


def draw_copy(img):
    img.fill(1, 1, 8, 10, 'w')
    img.rect(1, 1, 8, 10, 'k')
    for y in (3, 5, 7):
        img.line(3, y, 6, y, 'n')
    img.fill(7, 4, 14, 14, 'w')
    img.rect(7, 4, 14, 14, 'k')
    for y in (6, 8, 10, 12):
        img.line(9, y, 12, y, 'n')


def draw_paste(img):
    img.fill(1, 2, 10, 14, 'o')
    img.rect(1, 2, 10, 14, 'k')
    img.fill(3, 0, 8, 3, 'd')
    img.rect(3, 0, 8, 3, 'k')
    img.fill(6, 6, 14, 14, 'w')
    img.rect(6, 6, 14, 14, 'k')
    for y in (8, 10, 12):
        img.line(8, y, 12, y, 'n')


def draw_delete(img):
    for d in (0, 1):
        img.line(3 + d, 2, 12 + d, 12, 'R')
        img.line(12 + d, 2, 3 + d, 12, 'R')
    img.line(3, 3, 11, 12, 'r')
    img.line(13, 3, 5, 12, 'r')


def draw_clone(img):
    img.rect(1, 1, 8, 8, 'd')
    img.fill(6, 6, 13, 13, 'C')
    img.rect(6, 6, 13, 13, 'k')


def draw_move(img):
    # a square carried along an arrow to its new place
    for x in range(1, 7, 2):
        img.px(x, 1, 'd'); img.px(x, 6, 'd')
    for y in range(1, 7, 2):
        img.px(1, y, 'd'); img.px(6, y, 'd')
    img.line(4, 4, 10, 10, 'n')
    img.line(5, 4, 10, 9, 'n')
    img.line(10, 7, 10, 10, 'n')
    img.line(7, 10, 10, 10, 'n')
    img.fill(8, 8, 14, 14, 'C')
    img.rect(8, 8, 14, 14, 'k')
    img.line(6, 4, 9, 7, 'n')


def draw_rotate(img):
    img.ellipse(7, 7, 5, 5, 'n', 60, 360)
    img.ellipse(7, 7, 4, 4, 'n', 60, 360)
    img.art(8, 0, '''
nnnnn
.nnn.
..n..''')
    img.fill(6, 6, 8, 8, 'k')


def draw_mirror(img):
    for y in range(0, 15, 2):
        img.px(7, y, 'R')
    img.line(1, 12, 5, 12, 'k'); img.line(5, 12, 5, 3, 'k'); img.line(5, 3, 1, 12, 'k')
    img.line(9, 12, 13, 12, 'n'); img.line(9, 12, 9, 3, 'n'); img.line(9, 3, 13, 12, 'n')
    img.line(10, 11, 11, 11, 'B')
    img.px(10, 9, 'B'); img.px(10, 10, 'B')


def lens(img, inside):
    img.line(9, 9, 13, 13, 'k'); img.line(10, 9, 14, 13, 'k'); img.line(9, 10, 13, 14, 'k')
    img.ellipse(6, 6, 5, 5, 'k', filled='C')
    inside(img)


def zoom_with(glyph, colour='n'):
    def draw(img):
        def inside(i):
            for gx, gy in glyph_pixels(glyph):
                i.px(5 + gx, 4 + gy, colour)
        lens(img, inside)
    return draw


def draw_zoom_window(img):
    def inside(i):
        i.rect(3, 4, 9, 8, 'k')
        for x in range(4, 9, 2):
            i.px(x, 4, 'C'); i.px(x, 8, 'C')
    lens(img, inside)


def draw_zoom_previous(img):
    def inside(i):
        i.line(3, 6, 9, 6, 'n')
        i.line(3, 6, 5, 4, 'n'); i.line(3, 6, 5, 8, 'n')
    lens(img, inside)


def draw_pan(img):
    c = 'n'
    img.line(7, 1, 7, 13, c); img.line(1, 7, 13, 7, c)
    img.line(7, 1, 5, 3, c); img.line(7, 1, 9, 3, c)
    img.line(7, 13, 5, 11, c); img.line(7, 13, 9, 11, c)
    img.line(1, 7, 3, 5, c); img.line(1, 7, 3, 9, c)
    img.line(13, 7, 11, 5, c); img.line(13, 7, 11, 9, c)
    img.fill(6, 6, 8, 8, 'k')


def draw_redraw(img):
    img.fill(1, 1, 14, 10, 'k')
    img.fill(2, 2, 13, 9, 't')
    img.fill(6, 11, 9, 12, 'd')
    img.line(3, 13, 12, 13, 'k')
    img.ellipse(7, 5, 3, 2, 'w', 40, 340)
    img.px(10, 2, 'w'); img.px(11, 3, 'w'); img.px(9, 3, 'w')


def draw_regen(img):
    img.ellipse(7, 7, 5, 5, 'g', 20, 160)
    img.ellipse(7, 7, 5, 5, 'g', 200, 340)
    img.art(0, 0, '''
................
................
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


def grip(img, x, y):
    img.rect(x - 1, y - 1, x + 1, y + 1, 'B')


def draw_line(img):
    img.line(2, 12, 12, 2, 'k')
    grip(img, 2, 12); grip(img, 12, 2)


def draw_polyline(img):
    pts = [(1, 12), (5, 3), (9, 11), (14, 2)]
    for a, b in zip(pts, pts[1:]):
        img.line(*a, *b, 'k')


def draw_rectangle(img):
    img.rect(2, 3, 13, 11, 'k')
    grip(img, 2, 3); grip(img, 13, 11)


def draw_circle(img):
    img.ellipse(7, 7, 6, 6, 'k')
    img.px(7, 7, 'R')


def draw_arc(img):
    img.ellipse(7, 10, 6, 6, 'k', 0, 180)
    img.px(7, 10, 'R')


def draw_arc3(img):
    img.ellipse(7, 10, 6, 6, 'k', 0, 180)
    grip(img, 1, 10); grip(img, 7, 4); grip(img, 13, 10)


def draw_text(img):
    img.art(2, 1, '''
.....kk.....
.....kk.....
....k.kk....
....k.kk....
...k...kk...
...k...kk...
..kkkkkkkk..
..k.....kk..
.k......kk..
.k.......kk.
kkk.....kkkk''')
    img.line(1, 13, 14, 13, 'n')


def dimension(img, ext_top, ext_bottom, line_y):
    img.line(2, ext_top, 2, ext_bottom, 'k')
    img.line(13, ext_top, 13, ext_bottom, 'k')
    img.line(2, line_y, 13, line_y, 'n')
    img.line(3, line_y - 1, 4, line_y - 2, 'n'); img.line(3, line_y + 1, 4, line_y + 2, 'n')
    img.line(12, line_y - 1, 11, line_y - 2, 'n'); img.line(12, line_y + 1, 11, line_y + 2, 'n')


def draw_dim_inside(img):
    img.fill(1, 10, 14, 13, 'd')
    img.rect(1, 10, 14, 13, 'k')
    dimension(img, 4, 9, 6)


def draw_dim_outside(img):
    img.fill(1, 1, 14, 4, 'd')
    img.rect(1, 1, 14, 4, 'k')
    dimension(img, 5, 12, 10)


def draw_dim_free(img):
    img.line(2, 12, 12, 2, 'n')
    img.line(2, 12, 3, 9, 'n'); img.line(2, 12, 5, 11, 'n')
    img.line(12, 2, 11, 5, 'n'); img.line(12, 2, 9, 3, 'n')
    grip(img, 2, 12); grip(img, 12, 2)


def draw_hatch(img):
    img.fill(1, 2, 14, 12, 'w')
    for k in range(-12, 16, 3):
        img.line(1 + max(0, k), 12 - max(0, -k), 1 + max(0, k) + 10, 2 - max(0, -k), 'n')
    img.fill(0, 0, 15, 1, '.'); img.fill(15, 0, 15, 14, '.'); img.fill(0, 13, 15, 14, '.')
    img.fill(0, 0, 0, 14, '.')
    img.rect(1, 2, 14, 12, 'k')


def draw_hatch_user(img):
    img.fill(1, 2, 14, 12, 'w')
    for x in range(3, 14, 3):
        img.line(x, 3, x, 11, 'g')
    for y in range(4, 12, 3):
        img.line(2, y, 13, y, 'g')
    img.rect(1, 2, 14, 12, 'k')


def draw_hatch_bitmap(img):
    img.fill(1, 2, 14, 12, 'R')
    for y in (4, 7, 10):
        img.line(2, y, 13, y, 'w')
    for row, y in enumerate((2, 5, 8, 11)):
        for x in range(3 + (row % 2) * 3, 14, 6):
            img.line(x, y, x, min(y + 1, 12), 'w')
    img.rect(1, 2, 14, 12, 'k')


def draw_freehand(img):
    pts = [(1, 10), (2, 8), (3, 7), (4, 7), (5, 8), (6, 10), (7, 11), (8, 10), (9, 7), (10, 4), (11, 3),
           (12, 4), (13, 6), (14, 7)]
    for a, b in zip(pts, pts[1:]):
        img.line(*a, *b, 'k')


def draw_axis(img):
    img.ellipse(7, 3, 3, 3, 'R', filled='w')
    img.ellipse(7, 3, 3, 3, 'R')
    for y in range(7, 15):
        if y % 4 != 2:
            img.px(7, y, 'R')
    img.px(7, 3, 'k')


def draw_column(img):
    img.fill(3, 3, 12, 12, 'd')
    img.rect(3, 3, 12, 12, 'k')
    img.line(3, 3, 12, 12, 'k')
    img.line(12, 3, 3, 12, 'k')


def draw_column_circle(img):
    img.ellipse(7, 7, 5, 5, 'k', filled='d')
    img.line(4, 4, 10, 10, 'k'); img.line(10, 4, 4, 10, 'k')


def draw_column_poly(img):
    img.fill(2, 2, 6, 13, 'd'); img.fill(2, 9, 13, 13, 'd')
    img.line(2, 2, 6, 2, 'k'); img.line(6, 2, 6, 9, 'k'); img.line(6, 9, 13, 9, 'k')
    img.line(13, 9, 13, 13, 'k'); img.line(13, 13, 2, 13, 'k'); img.line(2, 13, 2, 2, 'k')


def draw_beam(img):
    img.fill(0, 4, 3, 10, 'k')
    img.fill(12, 4, 15, 10, 'k')
    for x in range(4, 12):
        if x % 3 != 0:
            img.px(x, 5, 'k'); img.px(x, 9, 'k')
    img.fill(4, 6, 11, 8, 'w')


def draw_slab(img):
    img.fill(1, 2, 14, 12, 'Y')
    img.rect(1, 2, 14, 12, 'k')
    img.line(3, 7, 12, 7, 'r')
    img.line(3, 7, 5, 5, 'r'); img.line(3, 7, 5, 9, 'r')
    img.line(12, 7, 10, 5, 'r'); img.line(12, 7, 10, 9, 'r')


def draw_footing(img):
    for x in range(1, 15, 2):
        img.px(x, 1, 'k'); img.px(x, 13, 'k')
    for y in range(1, 14, 2):
        img.px(1, y, 'k'); img.px(14, y, 'k')
    img.fill(2, 2, 13, 12, 'w')
    img.fill(5, 4, 10, 9, 'd')
    img.rect(5, 4, 10, 9, 'k')
    img.line(5, 4, 10, 9, 'k'); img.line(10, 4, 5, 9, 'k')


def draw_strip_foundation(img):
    img.fill(0, 4, 15, 10, 'w')
    for x in range(-6, 16, 3):
        img.line(x, 10, x + 6, 4, 'd')
    img.line(0, 4, 15, 4, 'k'); img.line(0, 10, 15, 10, 'k')
    img.fill(5, 5, 9, 9, 'k')


def draw_wall(img):
    img.fill(0, 2, 15, 12, 'r')
    for y in (2, 5, 8, 11):
        img.line(0, y, 15, y, 'd')
    for row, y in enumerate((3, 6, 9)):
        for x in range(2 + (row % 2) * 4, 16, 8):
            img.line(x, y, x, y + 1, 'd')
    img.fill(0, 13, 15, 13, 'k')


def draw_panel(img):
    img.fill(1, 5, 14, 9, 'd')
    for x in range(1, 15, 3):
        img.line(x, 9, x + 4, 5, 'k')
    img.fill(0, 0, 15, 4, '.'); img.fill(15, 0, 15, 14, '.'); img.fill(0, 10, 15, 14, '.')
    img.rect(1, 5, 14, 9, 'k')


def draw_tie_beam(img):
    img.fill(0, 3, 4, 11, 'w'); img.rect(0, 3, 4, 11, 'k')
    img.fill(11, 3, 15, 11, 'w'); img.rect(11, 3, 15, 11, 'k')
    img.fill(1, 5, 3, 9, 'k'); img.fill(12, 5, 14, 9, 'k')
    img.line(5, 6, 10, 6, 'k'); img.line(5, 8, 10, 8, 'k')


def marquee(img, c='n'):
    for x in range(1, 15):
        if x % 2:
            img.px(x, 1, c)
            img.px(x, 13, c)
    for y in range(1, 14):
        if y % 2:
            img.px(1, y, c)
            img.px(14, y, c)


def draw_select_all(img):
    marquee(img)
    img.fill(3, 3, 7, 7, 'B'); img.rect(3, 3, 7, 7, 'n')
    img.ellipse(10, 9, 2, 2, 'n', filled='B')


def draw_select_none(img):
    marquee(img, 'd')
    img.rect(3, 3, 7, 7, 'k')
    img.ellipse(10, 9, 2, 2, 'k')


def draw_invert_selection(img):
    marquee(img)
    img.rect(3, 3, 7, 7, 'k')
    img.ellipse(10, 9, 2, 2, 'n', filled='B')
    img.line(4, 11, 8, 11, 'R'); img.line(8, 11, 7, 10, 'R'); img.line(8, 11, 7, 12, 'R')


def draw_distance(img):
    img.fill(0, 5, 15, 10, 'Y')
    img.rect(0, 5, 15, 10, 'k')
    for x in range(2, 15, 2):
        img.line(x, 6, x, 7 if x % 4 else 8, 'k')


def draw_pencil(img, x0=2, y0=13):
    # a pencil lying from the lower left up to the right
    for i in range(9):
        img.px(x0 + 2 + i, y0 - 2 - i, 'Y')
        img.px(x0 + 3 + i, y0 - 2 - i, 'o')
        img.px(x0 + 2 + i, y0 - 3 - i, 'k')
        img.px(x0 + 4 + i, y0 - 2 - i, 'k')
    img.px(x0, y0, 'k'); img.px(x0 + 1, y0 - 1, 'k'); img.px(x0 + 1, y0, 'k'); img.px(x0, y0 - 1, 'k')
    img.px(x0 + 11, y0 - 11, 'R'); img.px(x0 + 12, y0 - 10, 'R')


def draw_sketch(img):
    draw_freehand(img)
    draw_pencil(img, 3, 14)


def draw_object_edit(img):
    img.fill(1, 5, 9, 13, 'C'); img.rect(1, 5, 9, 13, 'k')
    draw_pencil(img, 4, 12)


def draw_array(img):
    for y in (1, 6, 11):
        for x in (1, 6, 11):
            img.fill(x, y, x + 3, y + 2, 'B' if (x, y) == (1, 1) else 'C')
            img.rect(x, y, x + 3, y + 2, 'n')


def layers(img, colours):
    for k, c in enumerate(colours):
        y = 9 - 3 * k
        img.fill(3, y, 12, y + 3, c)
        img.line(3, y, 12, y, 'k'); img.line(3, y + 3, 12, y + 3, 'k')
        img.line(3, y, 1, y + 3, 'k'); img.line(12, y, 14, y + 3, 'k')
        img.line(1, y + 3, 14, y + 3, 'k')


def draw_layers(img):
    layers(img, ['Y', 'G', 'C'])


def draw_set_layer(img):
    layers(img, ['d', 'd', 'R'])


def draw_ortho(img):
    img.line(3, 2, 3, 12, 'k'); img.line(3, 12, 13, 12, 'k')
    img.rect(3, 9, 6, 12, 'R')


def dots(img):
    for y in range(2, 15, 3):
        for x in range(1, 16, 3):
            img.px(x, y, 'n')


def draw_grid_snap(img):
    dots(img)
    img.line(7, 4, 7, 10, 'R'); img.line(4, 8, 10, 8, 'R')


def draw_grid(img):
    dots(img)


def draw_node_snap(img):
    img.line(1, 7, 14, 7, 'k'); img.line(7, 1, 7, 13, 'k')
    img.rect(5, 5, 9, 9, 'R')
    img.fill(6, 6, 8, 8, '.')
    img.px(7, 7, 'k')


DRAWN = {
    11290: draw_new, 11300: draw_open, 11320: draw_save, 13170: draw_print,
    13600: draw_undo, 13610: draw_redo, 12490: draw_copy, 12540: draw_paste, 13260: draw_delete,
    13670: draw_clone, 13190: draw_move, 13180: draw_rotate, 13230: draw_mirror,
    13020: draw_zoom_window, 13030: zoom_with('E'), 13040: draw_zoom_previous, 13050: zoom_with('A'),
    14360: zoom_with('S'), 13080: draw_pan, 11200: draw_redraw, 13100: draw_regen,
    12560: draw_line, 12930: draw_polyline, 12940: draw_rectangle, 12950: draw_circle, 12960: draw_arc,
    12970: draw_arc3, 12980: draw_text, 13270: draw_dim_inside, 13290: draw_dim_outside, 13300: draw_dim_free,
    13420: draw_hatch, 13400: draw_hatch_user, 13430: draw_hatch_bitmap, 14330: draw_freehand,
    12590: draw_axis, 12820: draw_column, 12840: draw_column_circle, 12830: draw_column_poly,
    12910: draw_beam, 12570: draw_slab, 12710: draw_footing, 12690: draw_strip_foundation,
    14100: draw_wall, 13810: draw_panel, 14170: draw_tie_beam,
    11210: draw_select_all, 11220: draw_select_none, 11230: draw_invert_selection, 13660: draw_distance,
    14340: draw_sketch, 13470: draw_object_edit, 13090: draw_array, 13130: draw_layers, 14290: draw_set_layer,
    11160: draw_ortho, 11170: draw_grid_snap, 11180: draw_grid, 11340: draw_node_snap,
}


def draw_field(img):
    """A toolbar's edit or combo field: it draws itself, so its picture only says what it is."""
    img.fill(0, 4, 15, 10, 'w')
    img.rect(0, 4, 15, 10, 'd')
    img.fill(10, 5, 14, 9, '.')
    img.line(11, 6, 13, 6, 'k')
    img.px(12, 7, 'k')


# Toolbars

# The all-commands toolbar: every command with its picture, in the order of its identifiers, no separators.
ALL_COMMANDS = 14999

# The real toolbars of the main frame and the command toolbars: 0 is a separator, 17000 to 17061 are fields.
TOOLBARS = {
    15001: [11290, 11300, 11320, 0, 11150, 11380, 0, 13600, 13610, 0, 13470, 0, 13020, 13040, 13030, 0, 13070,
            13060, 13450, 13460, 0, 13130, 0, 11170, 11160, 11340, 11350, 0, 12610, 12640, 12620, 13100, 0, 11540,
            13680, 0, 11740, 11750, 11770, 11800, 11780, 11760],
    15002: [12590, 14100, 12770, 12820, 12910, 13810, 12570, 12690, 12710, 14170, 13300, 12990, 13330, 13420, 14050,
            13830, 0, 12980, 12930, 12950, 12960, 17031, 0, 13190, 13180, 13200, 13210, 13220, 13230, 13670, 13760,
            13940, 13950, 13960],
    15003: [0, 11210, 11220, 11230, 0, 13660, 0, 14340, 0, 12500, 12490, 12540, 13670, 13090, 11620, 0, 14290, 11640,
            12630, 14260, 0, 14360, 14300],
    15100: [14100, 14110, 14120],
    15101: [13830, 13850, 13880, 13900, 13910, 13920, 13860, 13870, 13890, 13840],
    15102: [12590, 13790, 12580, 17030, 12670],
    15103: [12840, 12820, 12850, 12860, 12870, 12830, 12890, 17000, 17010],
    15104: [12770, 13530, 12800, 0, 13620, 13630, 13640],
    15105: [14050, 14070, 14060, 14080, 17020],
    15106: [12960, 12970, 13370],
    15107: [13990, 14000, 14010, 14020, 13370],
    15108: [12690, 12700],
    15109: [12720, 12730, 12740, 12750, 17040, 17060],
    15110: [13420, 13400, 13430, 13440],
    15111: [12980, 13780, 13010],
    15112: [13760, 13770],
    15113: [13950, 13960, 13970],
    15114: [13720],
    15115: [13360],
    15118: [13480, 13490, 13500, 13510, 13540],
    15119: [14230, 14240, 14250],
    15120: [12560, 12930, 12940, 13370],
    15121: [13000],
    15122: [13370],
    15123: [12570, 13110, 14030, 14350, 13580, 13590, 14190, 13120],
    15124: [13290, 13270, 13300, 13310, 12780, 12760, 13380, 0, 13280, 13320, 13390, 12810, 12790],
    15125: [12910, 13810, 14170, 12920, 13820, 14180],
    15126: [14330, 12560, 12960, 12950, 13990, 14000, 14010, 14020, 12980, 13370, 12780, 12810, 0, 14340],
    15127: [14330, 13370],
    15128: [17061],
    15129: [14361],
}

# The command categories of the customization sheet, one toolbar each, by the menu that holds the commands.
CATEGORIES = {
    15013: [11290, 11300, 11310, 11320, 11330, 11650, 11660, 11680, 11470, 11480, 13170],            # Dosya
    15014: [11710, 11240, 12650, 13150, 12280, 12290, 12300, 12310, 12320, 12330, 12340, 12350, 12360,
            14365, 14369, 14368, 14371, 14370, 14366, 14367],                                            # Bildirim
    15015: [13600, 13610, 13680, 13690, 13980],                                                         # Destek
    15016: [12500, 13090, 13790, 13220],                                                                # Oluştur
    15017: [12820, 12840, 12830, 12900, 13810, 14170, 12680, 12710],                                    # Çiz
    15018: [13200, 13210, 13950, 13940, 12630, 14260, 13750, 12010, 12020],                             # Değiştir
    15019: [12600, 13130, 13140, 13410, 13570, 12890, 12880, 12920, 13820, 14180, 12700, 12750],        # Ayarlar
    15020: [13100, 14300],                                                                              # Görüntü
    15021: [11830],                                                                                     # 3D
    15022: [11740, 11750, 11730, 11800, 11770, 11780, 11790, 11840, 11820, 11810, 11760],               # Analiz
    15023: [12420, 12370, 12440, 12450, 12390, 12460, 12400, 12410, 12380, 12430, 11720],               # Betonarme
    15024: [11990, 11880, 11950, 11900, 11890, 40013, 11960, 11970, 12000, 11980, 11940, 11930, 11910,
            11850, 11860, 11870],                                                                        # Çizim
    15025: [12100, 12130, 12140, 40014, 12110, 12120, 12160, 12150, 12180, 12190, 12200, 12170, 12030,
            12040, 12050, 12060, 12070, 12080, 12090, 12220, 40015, 12230, 12240, 12260, 12250, 12210,
            12270],                                                                                      # Rapor
}


def command_image(command):
    if 17000 <= command <= 17099:
        img = Image()
        draw_field(img)
        return img
    if command in DRAWN:
        img = Image()
        DRAWN[command](img)
        return img
    ink, paper = family_colours(command)
    return label_image(SHORT_NAMES[command], ink, paper)


def write_bmp(path, images):
    """A 4-bit bottom-up BMP of the images side by side."""
    width = WIDTH * len(images)
    stride = ((width * 4 + 31) // 32) * 4
    pixels = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        row = []
        for img in images:
            row.extend(INDEX[c] for c in img.rows[y])
        packed = bytearray((row[i] << 4) | (row[i + 1] if i + 1 < len(row) else 0) for i in range(0, len(row), 2))
        packed.extend(b'\0' * (stride - len(packed)))
        pixels.extend(packed)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for _, (r, g, b) in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack('<2sIHHI', b'BM', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, HEIGHT, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    data = header + info + palette + bytes(pixels)
    with open(path + '.tmp', 'wb') as f:
        f.write(data)
    os.replace(path + '.tmp', path)


def toolbar_statement(number, buttons, comment):
    lines = ['// ' + comment, f'{number} TOOLBAR {WIDTH}, {HEIGHT}', 'BEGIN']
    for b in buttons:
        lines.append('    SEPARATOR' if b == 0 else f'    BUTTON {b}')
    lines += ['END', f'{number} BITMAP "toolbars/{number}.bmp"', '']
    return lines


BEGIN_MARK = '// The toolbars and their pictures: written by scripts/toolbar_images.py from here'
END_MARK = '// End of the written toolbars'


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'resources')
    folder = os.path.join(root, 'toolbars')
    os.makedirs(folder, exist_ok=True)
    everything = {ALL_COMMANDS: [c for c, _ in COMMANDS]}
    everything.update(TOOLBARS)
    everything.update(CATEGORIES)
    unknown = sorted({b for bs in everything.values() for b in bs
                      if b and not 17000 <= b <= 17099 and b not in SHORT_NAMES})
    if unknown:
        sys.exit('commands without a picture: %s' % unknown)
    lines = [BEGIN_MARK, '']
    for number in sorted(everything):
        buttons = everything[number]
        write_bmp(os.path.join(folder, f'{number}.bmp'), [command_image(b) for b in buttons if b])
        if number == ALL_COMMANDS:
            comment = 'Every command with its picture; loading it first gives each command its image'
        elif number in CATEGORIES:
            comment = 'Commands of a category of the customization sheet'
        else:
            comment = 'Toolbar of the main frame' if number < 15100 else 'Toolbar of a running command'
        lines += toolbar_statement(number, buttons, comment)
    lines.append(END_MARK)
    script = os.path.join(root, 'orvstatik.rc')
    text = open(script, encoding='utf-8').read()
    block = '\n'.join(lines)
    if BEGIN_MARK in text:
        start = text.index(BEGIN_MARK)
        end = text.index(END_MARK) + len(END_MARK)
        text = text[:start] + block + text[end:]
    else:
        text = text.rstrip('\n') + '\n\n' + block + '\n'
    with open(script + '.tmp', 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(script + '.tmp', script)
    print('wrote %d toolbars, %d command pictures' % (len(everything), len(COMMANDS)))


SHORT_NAMES = dict(COMMANDS)

if __name__ == '__main__':
    main()
