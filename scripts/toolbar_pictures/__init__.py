# Every command's toolbar picture, drawn by readable code grouped by theme; PICTURES maps a command to the
# function that draws it onto an Image.
from . import (files, declarations, support, create, structure, drafting, modify, settings, view, render3d,
               analysis, design, drawings, reports, architecture)

PICTURES = {}
for _module in (files, declarations, support, create, structure, drafting, modify, settings, view, render3d,
                analysis, design, drawings, reports, architecture):
    for _command, _draw in _module.PICTURES.items():
        if _command in PICTURES:
            raise ValueError('two pictures for %d' % _command)
        PICTURES[_command] = _draw
