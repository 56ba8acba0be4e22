#!/usr/bin/env python3
# Draws the command pictures of the toolbars (16x15 each, 16 colours, the classic grey background) and writes the
# toolbar bitmaps, the toolbar block of the resource script and a contact sheet of every picture. Standard library
# only.
#
#   python3 scripts/toolbar_images.py    writes resources/toolbars/<toolbar id>.bmp, the toolbar block of
#                                        resources/orvstatik.rc and resources/toolbars/contact-sheet.png
#
# Every command has a picture of its own, drawn by the modules of scripts/toolbar_pictures/, one module a theme.
import os
import struct
import sys
import zlib

from toolbar_pictures import PICTURES
from toolbar_pictures.canvas import Image, PALETTE, INDEX, WIDTH, HEIGHT, FONT, write

# Every command of the program, in the order of the all-commands toolbar.
COMMANDS = [
    11030, 11150, 11160, 11170, 11180, 11200, 11210, 11220, 11230, 11240, 11250, 11260, 11270, 11280,
    11290, 11300, 11310, 11320, 11330, 11340, 11350, 11360, 11370, 11380, 11390, 11400, 11410, 11420,
    11430, 11440, 11450, 11460, 11470, 11480, 11490, 11500, 11510, 11520, 11530, 11540, 11550, 11560,
    11570, 11580, 11590, 11610, 11620, 11630, 11640, 11650, 11660, 11670, 11680, 11700, 11710, 11720,
    11730, 11740, 11750, 11760, 11770, 11780, 11790, 11800, 11810, 11820, 11830, 11840, 11850, 11860,
    11870, 11880, 11890, 11900, 11910, 11920, 11930, 11940, 11950, 11960, 11970, 11980, 11990, 12000,
    12010, 12020, 12030, 12040, 12050, 12060, 12070, 12080, 12090, 12100, 12110, 12120, 12130, 12140,
    12150, 12160, 12170, 12180, 12190, 12200, 12210, 12220, 12230, 12240, 12250, 12260, 12270, 12280,
    12290, 12300, 12310, 12320, 12330, 12340, 12350, 12360, 12370, 12380, 12390, 12400, 12410, 12420,
    12430, 12440, 12450, 12460, 12470, 12480, 12490, 12500, 12510, 12520, 12530, 12540, 12550, 12560,
    12570, 12580, 12590, 12600, 12610, 12620, 12630, 12640, 12650, 12660, 12670, 12680, 12690, 12700,
    12710, 12720, 12730, 12740, 12750, 12760, 12770, 12780, 12790, 12800, 12810, 12820, 12830, 12840,
    12850, 12860, 12870, 12880, 12890, 12900, 12910, 12920, 12930, 12940, 12950, 12960, 12970, 12980,
    12990, 13000, 13010, 13020, 13030, 13040, 13050, 13060, 13070, 13080, 13090, 13100, 13110, 13120,
    13130, 13140, 13150, 13160, 13170, 13180, 13190, 13200, 13210, 13220, 13230, 13260, 13270, 13280,
    13290, 13300, 13310, 13320, 13330, 13340, 13350, 13360, 13370, 13380, 13390, 13400, 13410, 13420,
    13430, 13440, 13450, 13460, 13470, 13480, 13490, 13500, 13510, 13520, 13530, 13540, 13550, 13560,
    13570, 13580, 13590, 13600, 13610, 13620, 13630, 13640, 13650, 13660, 13670, 13680, 13690, 13700,
    13710, 13720, 13730, 13740, 13750, 13760, 13770, 13780, 13790, 13800, 13810, 13820, 13830, 13840,
    13850, 13860, 13870, 13880, 13890, 13900, 13910, 13920, 13930, 13940, 13950, 13960, 13970, 13980,
    13990, 14000, 14010, 14020, 14030, 14040, 14050, 14060, 14070, 14080, 14100, 14110, 14120, 14130,
    14140, 14150, 14160, 14170, 14180, 14190, 14200, 14210, 14220, 14230, 14240, 14250, 14260, 14270,
    14280, 14290, 14300, 14310, 14320, 14330, 14340, 14350, 14360, 14361, 14362, 14363, 14364, 14365,
    14366, 14367, 14368, 14369, 14370, 14371, 40010, 40012, 40013, 40014, 40015,
]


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

# The command categories of the customization sheet, one toolbar each: first the commands of the menu the category
# is named after, then the commands that stand only on toolbars, in submenus or in context menus, each with the
# category nearest to what it does, so that every command is found among all commands.
CATEGORIES = {
    15013: [11290, 11300, 11310, 11320, 11330, 11650, 11660, 11680, 11470, 11480, 13170,
            11450, 11030, 11150, 11430, 11630, 11590, 12470, 14310, 14320, 14270, 14280],                 # Dosya
    15014: [11710, 11240, 12650, 13150, 12280, 12290, 12300, 12310, 12320, 12330, 12340, 12350, 12360,
            14365, 14369, 14368, 14371, 14370, 14366, 14367,
            11420],                                                                                      # Bildirim
    15015: [13600, 13610, 13680, 13690, 13980,
            11210, 11220, 11230, 11160, 11170, 11180, 11340, 11350, 11370, 11250, 11260, 11270, 11280,
            13450, 13460, 13060, 11520, 11530, 11360, 11410, 11550, 11560, 11540, 13360, 13160, 14340,
            13650, 13660, 13800, 40012, 13070, 13740],                                                   # Destek
    15016: [12500, 13090, 13790, 13220,
            12490, 12540, 12530, 12550, 12510, 12520, 13670, 13700, 14362, 11490, 11500, 11510, 11620,
            13580, 13590],                                                                               # Oluştur
    15017: [12820, 12840, 12830, 12900, 13810, 14170, 12680, 12710,
            12850, 12860, 12870, 12910, 12690, 12720, 12730, 12740, 12590, 12670, 12570, 13110, 14350,
            14190, 14230, 14240, 12560, 12930, 12940, 12950, 12960, 12970, 13990, 14000, 14010, 14020,
            14330, 12980, 13780, 12780, 12990, 13710, 13400, 13420, 13430, 13270, 13290, 13300, 13310,
            12760, 13380, 13330, 13340, 13350, 12660, 14363, 14364],                                     # Çiz
    15018: [13200, 13210, 13950, 13940, 12630, 14260, 13750, 12010, 12020,
            13260, 13190, 13180, 13230, 14361, 13760, 13770, 13960, 13470, 12480, 12610, 12640, 12620,
            11640, 13930, 14220, 40010, 14030, 14200, 14210, 14290, 14040, 14150, 13620, 13630, 13640],  # Değiştir
    15019: [12600, 13130, 13140, 13410, 13570, 12890, 12880, 12920, 13820, 14180, 12700, 12750,
            11700, 12580, 13120, 14250, 13370, 13010, 12810, 13000, 13720, 13440, 13280, 13320, 13390,
            12790, 13970],                                                                               # Ayarlar
    15020: [13100, 14300,
            11200, 13020, 13030, 13040, 13050, 14360, 13080, 11380],                                     # Görüntü
    15021: [11830,
            11390, 11400, 11670, 11570, 11580, 11610, 13480, 13490, 13500, 13510, 13540, 13550, 13520,
            13560, 11460, 11440],                                                                        # 3D
    15022: [11740, 11750, 11730, 11800, 11770, 11780, 11790, 11840, 11820, 11810, 11760,
            14160],                                                                                      # Analiz
    15023: [12420, 12370, 12440, 12450, 12390, 12460, 12400, 12410, 12380, 12430, 11720],               # Betonarme
    15024: [11990, 11880, 11950, 11900, 11890, 40013, 11960, 11970, 12000, 11980, 11940, 11930, 11910,
            11850, 11860, 11870,
            11920],                                                                                      # Çizim
    15025: [12100, 12130, 12140, 40014, 12110, 12120, 12160, 12150, 12180, 12190, 12200, 12170, 12030,
            12040, 12050, 12060, 12070, 12080, 12090, 12220, 40015, 12230, 12240, 12260, 12250, 12210,
            12270,
            13730],                                                                                      # Rapor
}


def command_image(command):
    img = Image()
    if 17000 <= command <= 17099:
        draw_field(img)
    else:
        PICTURES[command](img)
    return img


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


def png_chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)


def write_png(path, pixels, width, height):
    """An 8-bit palette PNG of rows of colour letters."""
    raw = b''.join(b'\0' + bytes(INDEX[c] for c in row) for row in pixels)
    data = (b'\x89PNG\r\n\x1a\n'
            + png_chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0))
            + png_chunk(b'PLTE', b''.join(bytes(rgb) for _, rgb in PALETTE))
            + png_chunk(b'IDAT', zlib.compress(raw, 9))
            + png_chunk(b'IEND', b''))
    with open(path + '.tmp', 'wb') as f:
        f.write(data)
    os.replace(path + '.tmp', path)


SHEET_SCALE = 3
SHEET_PER_ROW = 20
CELL_W, CELL_H = WIDTH * SHEET_SCALE + 6, HEIGHT * SHEET_SCALE + 14


def write_contact_sheet(path, toolbars):
    """Every toolbar's pictures, three times enlarged, each over its command's number; a toolbar begins a row under
    its own number."""
    rows = []  # (title, [commands])
    for number, buttons in toolbars:
        commands = [b for b in buttons if b]
        for start in range(0, len(commands), SHEET_PER_ROW):
            rows.append((str(number) if start == 0 else '', commands[start:start + SHEET_PER_ROW]))
    left = 24
    width = left + SHEET_PER_ROW * CELL_W
    height = 4 + len(rows) * CELL_H
    sheet = [['w'] * width for _ in range(height)]

    def put_text(x, y, text, c):
        for ch in text:
            for gy, line in enumerate(FONT[ch].split()):
                for gx, bit in enumerate(line):
                    if bit == '#':
                        sheet[y + gy][x + gx] = c
            x += 4

    for r, (title, commands) in enumerate(rows):
        y0 = 4 + r * CELL_H
        put_text(1, y0 + 2, title, 'n')
        for i, command in enumerate(commands):
            x0 = left + i * CELL_W
            img = command_image(command)
            for y in range(HEIGHT):
                for x in range(WIDTH):
                    for dy in range(SHEET_SCALE):
                        for dx in range(SHEET_SCALE):
                            sheet[y0 + y * SHEET_SCALE + dy][x0 + x * SHEET_SCALE + dx] = img.rows[y][x]
            put_text(x0 + 2, y0 + HEIGHT * SHEET_SCALE + 3, str(command), 'k')
    write_png(path, sheet, width, height)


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
    everything = {ALL_COMMANDS: list(COMMANDS)}
    everything.update(TOOLBARS)
    everything.update(CATEGORIES)
    unknown = sorted({b for bs in everything.values() for b in bs
                      if b and not 17000 <= b <= 17099 and b not in PICTURES})
    if unknown:
        sys.exit('commands without a picture: %s' % unknown)
    missing = sorted(set(PICTURES) - set(COMMANDS))
    if missing:
        sys.exit('pictures of commands the all-commands toolbar lacks: %s' % missing)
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
    write_contact_sheet(os.path.join(folder, 'contact-sheet.png'),
                        [(n, everything[n]) for n in [ALL_COMMANDS] + sorted(TOOLBARS)])
    print('wrote %d toolbars, %d command pictures' % (len(everything), len(COMMANDS)))


if __name__ == '__main__':
    main()
