#!/usr/bin/python3
"""Makes the data of Canada's waters: lakes and seas as areas, rivers as lines.

    python3 tools/mapdata/make_waters.py [--check] [--out DIR]

Natural Earth (the provinces' map) has no names on its waters, no Lake Manitoba and only a
stretch of the St. Lawrence, so the waters come from GSHHG as Debian ships it with GMT
(shorelines of lakes, rivers of WDBII), dumped with `gmt coast`. Nothing in these sources is
named: every feature is picked by coordinates recorded below (a lake is the one holding its
point, a river the way through its towns, a sea the water on its side of its closing lines).
The provinces and the land around come unchanged from maps/canada-provinces, with its
projection, so that the seas end where the drawn coast does.

Writes DIR (maps/canada-waters by default): waters.geojson, land.geojson,
lakes.geojson, projection.json, map.json, places.json, PROVENANCE.md. --check writes nothing
and prints what it measured. Needs Debian's gmt, python3-shapely and python3-skimage, and
python3-pil to measure the names map's labels with the fonts themselves (scripts/setup.sh
--mapdata); without it a label's width is taken as 0.6 em a character, erring wide.
"""
import argparse
import hashlib
import json
import math
import os
import re
import subprocess
import sys

import numpy as np
from shapely.geometry import (LineString, MultiPolygon, Point, Polygon, box,
                              mapping, shape)
from shapely.ops import linemerge, polygonize, transform, unary_union
from skimage.graph import route_through_array

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, '..', '..'))
CANADA = os.path.join(REPO, 'maps', 'canada-provinces')
MAP_W, MAP_H = 623, 472
BOX_W, BOX_H = 430, 330
EPS = 1 / 12            # simplification tolerance in map pixels, as the other maps
GSHHG = 'i'             # GSHHG resolution: 'i' keeps 0.2 km, far below a map pixel (about 10 km)
REGION = '-172/-30/36/86'
# Half the width of a river's click band in map pixels: a band of 12 pixels is the least
# target of an area (a 12 x 12 square) drawn along a line; at 2x the same logical pixels.
LINE_HALF_WIDTH = 6
GRID = 4                # routing cells per map pixel

# ---- the features ---------------------------------------------------------------------------
# Lakes: the GSHHG lake holding `at` (longitude, latitude), cut by `keep` (a polygon in degrees)
# where one shoreline holds two lakes.
LAKES = [
    # Superior, Michigan and Huron share one shoreline in GSHHG (the St. Marys River and the
    # Straits of Mackinac): each keeps its side.
    dict(key='SUP', en='Lake Superior', fr='lac Supérieur', at=(-87.5, 47.7),
         keep=[(-93, 46.2), (-84.4, 46.2), (-84.4, 49.5), (-93, 49.5)]),
    dict(key='MIC', en='Lake Michigan', fr='lac Michigan', at=(-87.0, 44.0),
         keep=[(-89, 41), (-84.75, 41), (-84.75, 46.15), (-89, 46.15)]),
    dict(key='HUR', en='Lake Huron', fr='lac Huron', at=(-82.4, 44.8),
         keep=[(-84.75, 42.5), (-79, 42.5), (-79, 47), (-83.8, 47), (-83.8, 46.35),
               (-84.75, 46.35)]),
    dict(key='ERI', en='Lake Erie', fr='lac Érié', at=(-81.2, 42.2)),
    dict(key='ONT', en='Lake Ontario', fr='lac Ontario', at=(-77.9, 43.7)),
    dict(key='GBL', en='Great Bear Lake', fr='Grand lac de l’Ours', at=(-121.0, 66.0)),
    dict(key='GSL', en='Great Slave Lake', fr='Grand lac des Esclaves', at=(-114.0, 61.6)),
    dict(key='WPG', en='Lake Winnipeg', fr='lac Winnipeg', at=(-97.8, 52.5)),
    dict(key='MAN', en='Lake Manitoba', fr='lac Manitoba', at=(-98.8, 51.0)),
    dict(key='ATH', en='Lake Athabasca', fr='lac Athabasca', at=(-109.4, 59.2)),
    dict(key='REI', en='Reindeer Lake', fr='lac Reindeer', at=(-102.3, 57.3)),
    dict(key='NIP', en='Lake Nipigon', fr='lac Nipigon', at=(-88.5, 49.8)),
]

# Rivers: the way through `route` (longitude, latitude; source to mouth) along the rivers,
# lakes and sea of the sources; `towns` are the real places it passes (the checker's reference
# points). `from`/`to` name a lake or sea the line is cut at ('sea' for any sea).
RIVERS = [
    dict(key='STL', en='St. Lawrence River', fr='fleuve Saint-Laurent', frm='ONT', to='GUL',
         route=[(-76.45, 44.15), (-75.68, 44.59), (-74.73, 45.01), (-73.55, 45.50),
                (-73.10, 46.05), (-72.54, 46.34), (-71.20, 46.81), (-70.30, 47.30),
                (-69.30, 48.10), (-68.30, 48.80), (-67.00, 49.25)],
         towns=[('Brockville', -75.684, 44.590), ('Cornwall', -74.730, 45.018),
                ('Montreal', -73.588, 45.509), ('Trois-Rivières', -72.549, 46.343),
                ('Quebec City', -71.208, 46.813), ('Rimouski', -68.524, 48.449)]),
    dict(key='MAC', en='Mackenzie River', fr='fleuve Mackenzie', frm='GSL', to='sea',
         route=[(-117.3, 61.3), (-117.66, 61.35), (-121.35, 61.86), (-123.4, 64.9),
                (-126.83, 65.28), (-133.75, 67.44), (-134.5, 68.4), (-135.0, 69.3)],
         towns=[('Fort Providence', -117.656, 61.353), ('Fort Simpson', -121.353, 61.863),
                ('Norman Wells', -126.833, 65.282), ('Tsiigehtchic', -133.750, 67.441)]),
    dict(key='FRA', en='Fraser River', fr='fleuve Fraser', to='sea',
         route=[(-118.9, 53.0), (-120.3, 53.7), (-122.75, 53.92), (-122.49, 52.98),
                (-122.1, 51.4), (-121.58, 50.23), (-121.44, 49.38), (-122.31, 49.13),
                (-123.2, 49.1)],
         towns=[('Prince George', -122.749, 53.917), ('Quesnel', -122.493, 52.984),
                ('Hope', -121.442, 49.381), ('Mission', -122.309, 49.133)]),
    dict(key='YUK', en='Yukon River', fr='fleuve Yukon', to='sea',
         route=[(-135.06, 60.72), (-136.29, 62.09), (-139.43, 64.06), (-141.2, 64.8),
                (-145.27, 66.56), (-150.0, 65.9), (-155.0, 64.7), (-159.0, 63.0),
                (-163.5, 62.8)],
         towns=[('Whitehorse', -135.057, 60.716), ('Carmacks', -136.290, 62.089),
                ('Dawson City', -139.433, 64.060), ('Fort Yukon', -145.273, 66.565)]),
    dict(key='NEL', en='Nelson River', fr='fleuve Nelson', frm='WPG', to='sea',
         route=[(-97.9, 53.7), (-97.83, 53.98), (-96.9, 55.2), (-94.71, 56.35),
                (-93.2, 56.8), (-92.5, 57.1)],
         towns=[('Norway House', -97.833, 53.983), ('Gillam', -94.708, 56.347)]),
    dict(key='SAS', en='Saskatchewan River', fr='rivière Saskatchewan', to='WPG',
         route=[(-113.49, 53.55), (-108.29, 52.77), (-105.75, 53.20), (-105.0, 53.25),
                (-102.27, 53.96), (-101.25, 53.82), (-99.3, 53.18), (-99.0, 53.1)],
         towns=[('Edmonton', -113.494, 53.546), ('North Battleford', -108.286, 52.777),
                ('Prince Albert', -105.753, 53.200), ('The Pas', -101.254, 53.825)]),
    dict(key='CHU', en='Churchill River', fr='fleuve Churchill', to='sea',
         route=[(-108.4, 55.9), (-107.9, 55.45), (-104.5, 55.5), (-102.2, 55.6),
                (-99.5, 56.9), (-96.5, 57.5), (-94.17, 58.77)],
         towns=[('Île-à-la-Crosse', -107.889, 55.450), ('Sandy Bay', -102.283, 55.533),
                ('Leaf Rapids', -99.983, 56.467), ('Churchill', -94.166, 58.769)]),
    dict(key='OTT', en='Ottawa River', fr='rivière des Outaouais', to='STL',
         route=[(-79.5, 47.5), (-78.70, 46.32), (-77.11, 45.83), (-75.70, 45.42),
                (-74.61, 45.61), (-74.0, 45.45), (-73.8, 45.45)],
         towns=[('Mattawa', -78.703, 46.317), ('Pembroke', -77.117, 45.827),
                ('Ottawa', -75.698, 45.421), ('Hawkesbury', -74.606, 45.608)]),
    dict(key='COL', en='Columbia River', fr='fleuve Columbia', to='sea',
         route=[(-115.95, 50.3), (-117.0, 51.3), (-118.20, 51.0), (-117.66, 49.32),
                (-117.7, 49.1), (-119.5, 46.2), (-121.2, 45.6), (-122.7, 45.6),
                (-123.9, 46.2)],
         towns=[('Golden', -116.963, 51.298), ('Revelstoke', -118.196, 50.998),
                ('Castlegar', -117.660, 49.325), ('Trail', -117.700, 49.096)]),
    dict(key='PEA', en='Peace River', fr='rivière de la Paix', to='GSL',
         route=[(-122.2, 56.0), (-120.8, 56.2), (-117.29, 56.23), (-117.1, 58.4),
                (-115.8, 58.4), (-112.0, 58.9), (-111.4, 59.0)],
         towns=[('Peace River', -117.289, 56.234), ('Fort Vermilion', -116.009, 58.389)]),
]

# Seas and bays: the water on the side of the closing lines (longitude, latitude; each end on
# land) that holds `at`. Water that holds no feature's point is drawn and asked nowhere (Hudson
# Strait, Foxe Basin, Davis Strait, the Arctic channels' inlets...).
SEAS = [
    dict(key='HUD', en='Hudson Bay', fr='baie d’Hudson', noun='bay', at=(-86.0, 59.0)),
    dict(key='JAM', en='James Bay', fr='baie James', noun='bay', at=(-80.5, 53.0)),
    dict(key='GUL', en='Gulf of St. Lawrence', fr='golfe du Saint-Laurent', noun='gulf',
         at=(-62.0, 48.5)),
    dict(key='BAF', en='Baffin Bay', fr='baie de Baffin', noun='bay', at=(-64.0, 73.5)),
    dict(key='BEA', en='Beaufort Sea', fr='mer de Beaufort', noun='sea', at=(-138.0, 71.5)),
    dict(key='LAB', en='Labrador Sea', fr='mer du Labrador', noun='sea', at=(-55.0, 57.0)),
    dict(key='UNG', en='Ungava Bay', fr='baie d’Ungava', noun='bay', at=(-67.5, 59.5)),
    dict(key='PAC', en='Pacific Ocean', fr='océan Pacifique', noun='ocean', at=(-135.0, 50.0)),
    dict(key='ARC', en='Arctic Ocean', fr='océan Arctique', noun='ocean', at=(-140.0, 77.5)),
    dict(key='ATL', en='Atlantic Ocean', fr='océan Atlantique', noun='ocean', at=(-55.0, 43.0)),
]

CLOSING_LINES = [
    ('James Bay: Cape Henrietta Maria to Pointe Louis-XIV', [(-82.2, 54.95), (-79.6, 54.55)]),
    ('Hudson Bay: Nuvuk Point to Southampton Island', [(-77.9, 62.4), (-80.6, 63.6)]),
    ('Hudson Bay: Southampton Island to Beach Point', [(-85.0, 65.9), (-86.0, 66.1)]),
    ('Hudson Bay: Southampton Island to Vansittart Island', [(-83.9, 65.6), (-84.0, 65.9)]),
    ('Ungava Bay: Cap Hopes Advance to Cape Chidley', [(-69.7, 61.0), (-65.0, 60.0)]),
    ('Hudson Strait: Cape Chidley to Resolution Island', [(-65.0, 60.0), (-64.8, 61.6)]),
    ('Labrador Sea: Resolution Island to Greenland', [(-64.8, 61.6), (-48.0, 61.3)]),
    ('Labrador Sea: Newfoundland to Cape Farewell', [(-52.7, 47.6), (-43.5, 59.9)]),
    # The Atlantic would fill the map's height: the water north of this line, east of the
    # Labrador Sea (off Greenland), goes unasked so that the ocean fits its shape box.
    ('Atlantic Ocean: Newfoundland to 41 W, 50.5 N (the map\'s edge)',
     [(-52.7, 47.6), (-41.0, 50.5)]),
    ('Gulf of St. Lawrence: Strait of Belle Isle', [(-55.5, 51.55), (-55.9, 52.1)]),
    ('Gulf of St. Lawrence: Cabot Strait', [(-59.4, 47.65), (-60.4, 46.95)]),
    ('Gulf of St. Lawrence: Strait of Canso', [(-61.6, 45.6), (-61.2, 45.6)]),
    ('Gulf of St. Lawrence: Pointe-des-Monts to Cap-Chat', [(-67.45, 49.35), (-66.7, 49.05)]),
    ('Baffin Bay: Davis Strait at 70 N', [(-68.8, 70.0), (-51.0, 70.0)]),
    ('Baffin Bay: Smith Sound', [(-74.5, 78.3), (-72.0, 78.2)]),
    ('Baffin Bay: Lancaster Sound, west of Navy Board Inlet', [(-82.0, 74.6), (-82.0, 73.2)]),
    ('Baffin Bay: Jones Sound', [(-80.6, 75.6), (-80.6, 76.4)]),
    ('Foxe Basin: Fury and Hecla Strait', [(-83.5, 69.4), (-83.5, 70.4)]),
    ('Beaufort Sea: Point Barrow to Prince Patrick Island', [(-156.6, 71.3), (-122.6, 76.3)]),
    ('Beaufort Sea: Prince Patrick Island to Banks Island', [(-119.5, 76.6), (-123.5, 74.0)]),
    ('Beaufort Sea: Banks Island to Cape Bathurst', [(-125.6, 71.9), (-128.0, 70.5)]),
    ('Pacific Ocean: Bering Strait', [(-168.2, 65.6), (-169.8, 66.1)]),
]

PROJ = None  # set by main, for the picture
CLOSED = []
ITEM_NOUNS = {'lake': ('lake', 'lac'), 'river': ('river', 'cours d’eau'), 'bay': ('bay', 'baie'),
              'gulf': ('gulf', 'golfe'), 'sea': ('sea', 'mer'), 'ocean': ('ocean', 'océan')}
PALETTE = ['#7fb8e0', '#9cc8ea', '#6aa7d6', '#8bbfe4']
# The program's texts that name the items, in this map's words (Quebec's school French).
TEXTS = {
    'pickItems': {'en': 'Pick Waters', 'fr': 'Situer les eaux'},
    'pickNames': {'en': 'Pick Names', 'fr': 'Nommer les eaux'},
    'pickItemsHighScores': {'en': 'Pick Waters High Scores', 'fr': 'Palmarès – Situer les eaux'},
    'findAllHighScores': {'en': 'Find All Waters High Scores', 'fr': 'Palmarès – Tout trouver'},
    'pickNamesHighScores': {'en': 'Pick Names High Scores', 'fr': 'Palmarès – Nommer les eaux'},
    'erasePickItems': {'en': 'Erase Pick Waters', 'fr': 'Vider «\u00a0Situer\u00a0»'},
    'clearPickItems': {'en': 'Clear The Pick Waters High Score List?',
                       'fr': 'Vider le palmarès de «\u00a0Situer les eaux\u00a0»?'},
    'clearFindAll': {'en': 'Clear The Find All Waters High Score List?',
                     'fr': 'Vider le palmarès de «\u00a0Tout trouver\u00a0»?'},
    'clearPickNames': {'en': 'Clear The Pick Names High Score List?',
                       'fr': 'Vider le palmarès de «\u00a0Nommer les eaux\u00a0»?'},
    'itemOnMap': {'en': 'body of water on the map', 'fr': 'étendue d’eau sur la carte'},
    'mapWithNames': {'en': 'map with the names of the waters', 'fr': 'carte avec les noms des eaux'},
    'leaveShapes': {'en': 'Leave 3D Waters on the map as you play',
                    'fr': 'Laisser les eaux en 3D sur la carte'},
    'allItems': {'en': 'all the lakes, rivers and seas of Canada',
                 'fr': 'tous les lacs, cours d’eau et mers du Canada'},
    'menuTagline': {'en': 'Choose a game and find your way across Canada’s lakes, rivers and seas',
                    'fr': 'Choisis un jeu et pars à la découverte des eaux du Canada'},
    'pupilsByItem': {'en': 'Pupils by body of water', 'fr': 'Élèves par étendue d’eau'},
    'itemRecord': {'en': 'Record of the chosen body of water',
                   'fr': 'Bilan de l’étendue d’eau choisie'},
    'pupilItemRecord': {'en': 'Record of the chosen pupil and body of water',
                        'fr': 'Bilan de l’élève et de l’étendue d’eau choisis'},
    'itemsWrong': {'en': ['%n body of water wrong', '%n bodies of water wrong'],
                   'fr': ['%n étendue d’eau ratée', '%n étendues d’eau ratées']},
    'megaBonus': {'en': ['Mega Bonus for All Waters = %n point',
                         'Mega Bonus for All Waters = %n points'],
                  'fr': ['Mégaboni sans faute = %n point', 'Mégaboni sans faute = %n points']},
    'items': {'en': ['%n body of water', '%n bodies of water'],
              'fr': ['%n étendue d’eau', '%n étendues d’eau']},
}
# The names map's tints: lakes and seas in light blues, rivers darker, so a river shows on its lake.
AREA_TINTS = ['#9ccbec', '#7db6e2', '#b6daf2', '#88c0dc', '#a7c4ea', '#6fa9d9']
RIVER_TINTS = ['#1f5f9f', '#2d74b8', '#17497c']
# An area's click area reaches this far over the pixels no item holds (map.json `clickReach`), so
# that a lake a few pixels wide is still a target of the least size: Lake Manitoba, a slanting
# lake one to three pixels wide, holds an 11-pixel square at 6 and a 12-pixel one at 7.
CLICK_REACH = 7
# The names map's text (map.json `namesMapTextSize`) and faces, as the generator draws them.
FONTS = '/usr/share/fonts/truetype/liberation'
TEXT_SIZE = 10
LINE_SPACING = 1.15     # a line's height in ems, Liberation Sans' ascent and descent rounded up
LABEL_FACES = {'inside': ('LiberationSans-Bold.ttf', TEXT_SIZE),
               'along': ('LiberationSansNarrow-Bold.ttf', TEXT_SIZE + 1),
               'callout': ('LiberationSansNarrow-Bold.ttf', TEXT_SIZE)}
STAR_W, STAR_H = 10, 9  # the star drawn at a label point, its top-left corner
LABEL_POINT_GAP = 14    # label points this far apart, so the arrow keys' stars never touch
# The board's strip naming the item to find covers the map's lower left corner (map pixels,
# with a pixel of air): no label or star may hide under it.
STRIP = box(0, 442, 258, MAP_H)
LOOK_CLEARANCE = 2.5    # a river's stroke (3 px) and a pixel of air: a label keeps off it


# ---- the projection: Canada's, the formulas of tools/artgen/map_data.cpp --------------------
class Projection:
    def __init__(self, p):
        self.p = p

    def fwd(self, lon, lat):
        p = self.p
        rho = p['s'] * math.tan(math.pi / 4 + math.radians(lat) / 2) ** (-p['n'])
        d = ((lon - p['lon0_deg']) + 540) % 360 - 180
        t = p['n'] * math.radians(d)
        return p['tx'] + rho * math.sin(t), p['ty'] + rho * math.cos(t)

    def inv(self, x, y):
        p = self.p
        dx, dy = x - p['tx'], y - p['ty']
        rho = math.hypot(dx, dy)
        t = math.atan2(dx, dy)
        lat = 2 * math.atan((rho / p['s']) ** (-1 / p['n'])) - math.pi / 2
        return p['lon0_deg'] + math.degrees(t) / p['n'], math.degrees(lat)

    def geom(self, g):
        return transform(lambda xs, ys, zs=None: tuple(zip(*[self.fwd(a, b) for a, b in zip(xs, ys)])), g)

    def back(self, g):
        return transform(lambda xs, ys, zs=None: tuple(zip(*[self.inv(a, b) for a, b in zip(xs, ys)])), g)


# ---- the sources --------------------------------------------------------------------------
def gmt_segments(*args):
    """`gmt coast ... -M`: the segments it dumps, each [(level, [(lon, lat)...])]."""
    import tempfile
    with tempfile.TemporaryDirectory() as scratch:  # gmt leaves its history file where it runs
        out = subprocess.run(['gmt', 'coast', f'-R{REGION}', f'-D{GSHHG}', '-M', *args], cwd=scratch,
                             check=True, capture_output=True, text=True).stdout
    segments, level, points = [], None, []
    for line in out.splitlines():
        if line.startswith('>'):
            if len(points) > 1:
                segments.append((level, points))
            level = int(line.rsplit('Level', 1)[1]) if 'Level' in line else None
            points = []
        elif line.strip():
            lon, lat = map(float, line.split()[:2])
            points.append((lon, lat))
    if len(points) > 1:
        segments.append((level, points))
    return segments


def gshhg_polygons(level):
    """Shorelines of one GSHHG level, joined across GMT's bins into polygons (degrees)."""
    lines = [LineString(p) for _, p in gmt_segments(f'-W{level}/0.1p', f'-A0/{level}/{level}')]
    return list(polygonize(linemerge(unary_union(lines))))


def read_features(path):
    with open(path, encoding='utf-8') as f:
        return json.load(f)['features']


def package_version(name):
    return subprocess.run(['dpkg-query', '-W', '-f=${Version}', name], capture_output=True,
                          text=True).stdout or 'not installed'


def sha256(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()


# ---- pixel geometry ---------------------------------------------------------------------------
def polygons_of(g):
    if g.is_empty:
        return []
    if isinstance(g, Polygon):
        return [g]
    if isinstance(g, MultiPolygon):
        return list(g.geoms)
    return [p for part in getattr(g, 'geoms', []) for p in polygons_of(part)]


def lines_of(g):
    if g.is_empty:
        return []
    if isinstance(g, LineString):
        return [g]
    return [p for part in getattr(g, 'geoms', []) for p in lines_of(part)]


def burn(grid, geom, value):
    """Sets the routing cells under `geom` (in map pixels) to `value`."""
    from skimage.draw import polygon as fill, line as draw_line
    for poly in polygons_of(geom):
        ys, xs = poly.exterior.xy
        rr, cc = fill(np.array(xs) * GRID, np.array(ys) * GRID, grid.shape)
        grid[rr, cc] = value
        for hole in poly.interiors:
            hx, hy = hole.xy
            rr, cc = fill(np.array(hy) * GRID, np.array(hx) * GRID, grid.shape)
            grid[rr, cc] = max(value, 1) * 30
    for line in lines_of(geom):
        pts = [(int(round(y * GRID)), int(round(x * GRID))) for x, y in line.coords]
        for (r0, c0), (r1, c1) in zip(pts, pts[1:]):
            rr, cc = draw_line(r0, c0, r1, c1)
            ok = (rr >= 0) & (rr < grid.shape[0]) & (cc >= 0) & (cc < grid.shape[1])
            grid[rr[ok], cc[ok]] = value


def route(costs, points):
    """The cheapest way through the grid from point to point (map pixels), as one line."""
    path = []
    for (x0, y0), (x1, y1) in zip(points, points[1:]):
        clamp = lambda v, hi: min(max(int(v * GRID), 0), hi - 1)
        start = (clamp(y0, costs.shape[0]), clamp(x0, costs.shape[1]))
        end = (clamp(y1, costs.shape[0]), clamp(x1, costs.shape[1]))
        # The leg's box with room around it, for speed.
        pad = 40 * GRID
        r0, r1 = max(min(start[0], end[0]) - pad, 0), min(max(start[0], end[0]) + pad, costs.shape[0])
        c0, c1 = max(min(start[1], end[1]) - pad, 0), min(max(start[1], end[1]) + pad, costs.shape[1])
        cells, _ = route_through_array(costs[r0:r1, c0:c1], (start[0] - r0, start[1] - c0),
                                       (end[0] - r0, end[1] - c0), fully_connected=True,
                                       geometric=True)
        leg = [((c + c0 + 0.5) / GRID, (r + r0 + 0.5) / GRID) for r, c in cells]
        path.extend(leg if not path else leg[1:])
    return LineString(path)


def clean(g):
    g = g.buffer(0)
    return unary_union([p for p in polygons_of(g) if p.area > 0.05])


def raster(geom):
    """The map pixels whose centres lie in `geom` (polygons, in map pixels)."""
    from skimage.draw import polygon as fill
    mask = np.zeros((MAP_H, MAP_W), dtype=bool)
    for poly in polygons_of(geom):
        xs, ys = poly.exterior.xy
        rr, cc = fill(np.array(ys) - 0.5, np.array(xs) - 0.5, mask.shape)
        part = np.zeros_like(mask)
        part[rr, cc] = True
        for hole in poly.interiors:
            hy, hx = hole.xy[1], hole.xy[0]
            rr, cc = fill(np.array(hy) - 0.5, np.array(hx) - 0.5, mask.shape)
            part[rr, cc] = False
        mask |= part
    return mask


def largest_square(geom):
    """The side of the largest square of whole pixels inside `geom`."""
    from scipy.ndimage import minimum_filter1d
    mask = raster(geom).astype(np.uint8)
    lo, hi = 0, min(MAP_W, MAP_H)
    while lo < hi:
        k = (lo + hi + 1) // 2
        if minimum_filter1d(minimum_filter1d(mask, k, axis=0, mode='constant'), k, axis=1,
                            mode='constant').any():
            lo = k
        else:
            hi = k - 1
    return lo


def cut_at_ends(line, frm, to):
    """The line from where it last leaves `frm` to where it first enters `to` (either may be
    None), so that a river begins at its lake's shore and ends at its mouth."""
    from shapely.ops import substring
    from shapely.prepared import prep
    step = 0.25
    n = int(line.length / step)
    at = [line.interpolate(k * step) for k in range(n + 1)]
    start, end = 0.0, line.length
    if frm is not None:
        inside = prep(frm)
        half = [k for k in range(n // 2) if inside.contains(at[k])]
        if half:
            start = (half[-1] + 1) * step
    if to is not None:
        inside = prep(to)
        first = [k for k in range(n // 2, n + 1) if inside.contains(at[k])]
        if first:
            end = first[0] * step
    return substring(line, start, end)


def carried_to_land(name, ends, land, faults):
    """The closing line through `ends` (map pixels), each end carried on along the line to the
    first land, so that the line closes its strait whatever the coast's detail."""
    (x0, y0), (x1, y1) = ends
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    out = []
    for (x, y), sign in (((x0, y0), -1), ((x1, y1), 1)):
        for k in range(0, 121):
            px, py = x + sign * ux * k * 0.25, y + sign * uy * k * 0.25
            if land.contains(Point(px, py)) or not (0 <= px <= MAP_W and 0 <= py <= MAP_H):
                break
        else:
            faults.append(f'closing line "{name}": no land within 30 px of its end {x:.0f},{y:.0f}')
        out.append((px + sign * ux, py + sign * uy))
    return LineString(out)


def picture(path, items, sea_px, land_px, lakes_px, view):
    """A picture of the features in map pixels, to look at while placing closing lines."""
    import matplotlib
    matplotlib.use('Agg')
    import matplotlib.pyplot as plt
    fig, ax = plt.subplots(figsize=(12, 9), dpi=110)
    def fill(g, **kw):
        for p in polygons_of(g):
            ax.fill(*p.exterior.xy, **kw)
            for h in p.interiors:
                ax.fill(*h.xy, color='white')
    fill(land_px, color='#e8e0c8', lw=0)
    for _, p in lakes_px:
        fill(p, color='#cde', lw=0)
    for k, it in enumerate(items):
        if it['kind'] == 'area':
            fill(it['geom'], color=PALETTE[k % len(PALETTE)] if it['noun'] != 'lake' else '#36c', alpha=0.8, lw=0)
        else:
            for l in lines_of(it['geom']):
                ax.plot(*l.xy, color='#c00', lw=1)
        at = it['geom'].representative_point()
        ax.text(at.x, at.y, it['key'], fontsize=7, clip_on=True)
    for line in CLOSED:
        ax.plot(*line.xy, color='k', lw=0.8)
    for lon in range(-170, -30, 2):
        xy = [PROJ.fwd(lon, lat / 4) for lat in range(36 * 4, 86 * 4)]
        ax.plot(*zip(*xy), color='#999', lw=0.3 if lon % 10 else 0.8)
    for lat in range(36, 86, 1):
        xy = [PROJ.fwd(lon / 4, lat) for lon in range(-170 * 4, -30 * 4)]
        ax.plot(*zip(*xy), color='#999', lw=0.3 if lat % 5 else 0.8)
    ax.set_xlim(view[0], view[2])
    ax.set_ylim(view[3], view[1])
    ax.set_aspect('equal')
    fig.savefig(path, bbox_inches='tight')


# ---- the layout: shape boxes, label points, tints and the names map's labels ------------------
def own_geometries(items):
    """Each item's own water in map pixels, cut to the map: an area's polygons, a line's line."""
    frame = box(0, 0, MAP_W, MAP_H)
    out = []
    for it in items:
        g = it['geom']
        if frame.contains(g):
            out.append(g)  # whole: cutting would break a line where it touches itself
            continue
        g = g.intersection(frame)
        if it['kind'] == 'line':
            parts = lines_of(g)
            g = linemerge(parts) if len(parts) > 1 else parts[0]
        out.append(g)
    return out


def click_extent(it, g):
    """The bounds of the item's click area: its own pixels and the reach round an area, the band
    round a line; whole pixels, on the map."""
    grow = (LINE_HALF_WIDTH if it['kind'] == 'line' else CLICK_REACH) + 0.5
    minx, miny, maxx, maxy = g.bounds
    return (max(math.floor(minx - grow), 0), max(math.floor(miny - grow), 0),
            min(math.ceil(maxx + grow), MAP_W), min(math.ceil(maxy + grow), MAP_H))


def shape_box(extent):
    """The top-left corner of the 430 x 330 box centred on the extent."""
    x0, y0, x1, y1 = extent
    return [x0 - (BOX_W - (x1 - x0)) // 2, y0 - (BOX_H - (y1 - y0)) // 2]


def text_width(text, face, size):
    """The width of `text` in pixels as the names map draws it (Liberation Sans)."""
    try:
        from PIL import ImageFont
    except ImportError:
        return 0.6 * size * len(text)  # a wide face's mean advance, erring long
    return ImageFont.truetype(os.path.join(FONTS, face), size).getlength(text)


def wrappings(name):
    """The ways to set a name: on one line, then on two as even as its words allow."""
    words = name.split(' ')
    options = [[name]]
    if len(words) > 1:
        splits = [[' '.join(words[:k]), ' '.join(words[k:])] for k in range(1, len(words))]
        options.append(min(splits, key=lambda ls: max(len(ls[0]), len(ls[1]))))
    return options


def block_size(lines, style):
    """The text block of a label (with the halo round it), as its style draws it."""
    face, size = LABEL_FACES[style]
    width = max(text_width(line, face, size) for line in lines)
    return width + 3, len(lines) * LINE_SPACING * size + 1


def rotated_box(cx, cy, w, h, angle):
    """The w x h box centred on (cx, cy), turned clockwise by `angle` degrees (y down)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    vx, vy = -uy, ux
    return Polygon([(cx + sx * w / 2 * ux + sy * h / 2 * vx, cy + sx * w / 2 * uy + sy * h / 2 * vy)
                    for sx, sy in ((-1, -1), (1, -1), (1, 1), (-1, 1))])


def star_box(point):
    return box(point[0], point[1], point[0] + STAR_W, point[1] + STAR_H)


def point_candidates(items, owns, k, chosen):
    """The pixels an item's label point may take, best first: on its own water (a river's
    centre line, away from where it meets another), deep in a lake or sea, near the middle of a
    river; each with its star on the picture and clear of the stars in `chosen`."""
    from scipy.ndimage import distance_transform_edt
    g = owns[k]
    candidates = []
    if items[k]['kind'] == 'line':
        g = max(lines_of(g), key=lambda l: l.length)
        others = unary_union([owns[j] for j, it in enumerate(items)
                              if it['kind'] == 'line' and j != k])
        for step in range(0, 121):
            for frac in (0.5 + step / 250, 0.5 - step / 250):
                at = g.interpolate(frac, normalized=True)
                p = (math.floor(at.x), math.floor(at.y))
                if Point(p[0] + 0.5, p[1] + 0.5).distance(g) < 0.5 and \
                        others.distance(Point(p)) > LINE_HALF_WIDTH + 2 and p not in candidates:
                    candidates.append(p)
    else:
        depth = distance_transform_edt(np.pad(raster(g), 1))[1:-1, 1:-1]
        ys, xs = np.nonzero(depth)
        at = Point(PROJ.fwd(*items[k]['at']))
        ranked = np.lexsort((np.hypot(xs - at.x, ys - at.y), -np.minimum(depth[ys, xs], 12)))
        candidates = [(int(xs[j]), int(ys[j])) for j in ranked]
    return [p for p in candidates
            if 2 <= p[0] <= MAP_W - STAR_W - 3 and 2 <= p[1] <= MAP_H - STAR_H - 3 and
            not star_box(p).intersects(STRIP) and
            all(q is None or math.hypot(p[0] - q[0], p[1] - q[1]) >= LABEL_POINT_GAP
                for q in chosen)]


def label_points(items, owns, chosen, which, avoid=()):
    """Sets chosen[k] for each k of `which`, the smallest items first (they have the fewest
    pixels to choose from), each star clear of the shapes in `avoid` (labels placed)."""
    for k in sorted(which, key=lambda k: owns[k].length if items[k]['kind'] == 'line'
                    else owns[k].area):
        p = next((p for p in point_candidates(items, owns, k, chosen)
                  if not any(star_box(p).intersects(shape) for shape in avoid)), None)
        if p is None:
            raise LayoutFault(f"{items[k]['key']}: no pixel for its label point")
        chosen[k] = p


class LayoutFault(Exception):
    pass


def place_labels(items, owns, points):
    """Each item's names map label: `along` its river, `inside` its water where the text fits,
    else a callout on land or unasked sea clear of every feature."""
    frame = box(3, 3, MAP_W - 3, MAP_H - 3)
    areas = [k for k, it in enumerate(items) if it['kind'] == 'area']
    lines = [k for k, it in enumerate(items) if it['kind'] == 'line']
    looks = {k: owns[k].buffer(LOOK_CLEARANCE) for k in lines}
    features = unary_union([owns[k] for k in areas] + list(looks.values()))
    placed = []  # label shapes so far
    labels = [None] * len(items)

    def free(shape):
        return frame.contains(shape) and not shape.intersects(STRIP) and not any(
            shape.intersects(star_box(p).buffer(1.5, join_style=2)) for p in points if p) and \
            not any(shape.intersects(p) for p in placed)

    def options(it, style):
        for en in wrappings(it['en']):
            for fr in wrappings(it['fr']):
                w = max(block_size(en, style)[0], block_size(fr, style)[0])
                h = max(block_size(en, style)[1], block_size(fr, style)[1])
                yield len(en) + len(fr), {'en': en, 'fr': fr}, w, h

    def along(k):
        from shapely.prepared import prep
        g = max(lines_of(owns[k]), key=lambda l: l.length)
        others = prep(unary_union([looks[j] for j in lines if j != k]))
        own_look = prep(looks[k])
        waters = [(prep(owns[j]), owns[j]) for j in areas]
        spots = [star_box(p) for p in point_candidates(items, owns, k, points)]
        best = None
        for n_lines, texts, w, h in options(items[k], 'along'):
            for step in range(0, int(g.length), 2):
                a = g.interpolate(max(step - w / 2, 0))
                b = g.interpolate(min(step + w / 2, g.length))
                angle = math.degrees(math.atan2(b.y - a.y, b.x - a.x))
                angle = angle - 180 if angle > 90 else angle + 180 if angle < -90 else angle
                stretch = substring_of(g, max(step - w / 2, 0), min(step + w / 2, g.length))
                chord = LineString([a, b])
                bend = stretch.hausdorff_distance(chord)
                nx, ny = -math.sin(math.radians(angle)), math.cos(math.radians(angle))
                mx, my = (a.x + b.x) / 2, (a.y + b.y) / 2
                for side in (1, -1):
                    # The nearest offset off the river's own stroke, where the bends allow.
                    for off in np.arange(h / 2 + 1, h / 2 + 20, 1.0):
                        cx, cy = mx + side * nx * off, my + side * ny * off
                        shape = rotated_box(cx, cy, w, h, angle)
                        if not own_look.intersects(shape):
                            break
                    else:
                        continue
                    if others.intersects(shape) or not free(shape) or \
                            all(spot.intersects(shape.buffer(1)) for spot in spots):
                        continue  # (the last: no room left on the line for its star)
                    gap = shape.distance(g)
                    over = sum(shape.intersection(water).area for near, water in waters
                               if near.intersects(shape))
                    score = (bend * 2 + gap + abs(angle) / 15 + over / 10 + n_lines * 4 +
                             abs(step / g.length - 0.5) * 10)
                    if best is None or score < best[0]:
                        best = (score, texts, round(cx, 1), round(cy, 1), round(angle, 1), shape)
        if best is None:
            raise LayoutFault(f"{items[k]['key']}: no room for its label along its line")
        _, texts, cx, cy, angle, shape = best
        placed.append(shape.buffer(1))
        return {'lines': texts, 'style': 'along', 'centre': [cx, cy], 'angle': angle}

    def inside(k):
        from shapely.prepared import prep
        g = owns[k]
        room = prep(g.buffer(-0.5))
        others = prep(features.difference(g))
        target = Point(points[k][0] + 5, points[k][1] + 4.5)
        # Whole pixels of the item, summed, so each box's count of them is four look-ups.
        mask = raster(g).astype(np.int32)
        table = np.pad(mask.cumsum(0).cumsum(1), ((1, 0), (1, 0)))
        for n_lines, texts, w, h in sorted(options(items[k], 'inside'), key=lambda o: o[0]):
            bw, bh = math.ceil(w + 4), math.ceil(h + 2)
            if bw > MAP_W or bh > MAP_H:
                continue
            full = (table[bh:, bw:] - table[:-bh, bw:] - table[bh:, :-bw] + table[:-bh, :-bw]) \
                == bw * bh
            ys, xs = np.nonzero(full)
            ranked = sorted(zip(xs + bw / 2, ys + bh / 2),
                            key=lambda c: target.distance(Point(c)))
            for cx, cy in ranked:
                shape = box(cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2)
                if room.contains(shape) and free(shape) and not others.intersects(shape):
                    placed.append(shape)
                    return {'lines': texts, 'style': 'inside',
                            'centre': [round(float(cx), 1), round(float(cy), 1)]}
        return None

    def callout(k):
        from shapely.prepared import prep
        g = owns[k]
        to = (points[k][0] + 0.5, points[k][1] + 0.5)
        solid = prep(features)
        others = features.difference(g.buffer(2))
        best = None
        for n_lines, texts, w, h in options(items[k], 'callout'):
            bw, bh = w + 4, h + 2
            for r in range(12, 120, 2):
                if best and best[0] < r:
                    break  # nothing farther can score better
                for turn in range(0, 360, 10):
                    cx = round(to[0] + r * math.cos(math.radians(turn)))
                    cy = round(to[1] + r * math.sin(math.radians(turn)))
                    shape = box(cx - bw / 2, cy - bh / 2, cx + bw / 2, cy + bh / 2)
                    if solid.intersects(shape) or not free(shape):
                        continue
                    edge = (min(max(to[0], cx - bw / 2), cx + bw / 2),
                            min(max(to[1], cy - bh / 2), cy + bh / 2))
                    leader = LineString([edge, to])
                    crossed = leader.intersection(others).length
                    over = sum(leader.intersection(p).length for p in placed)
                    # A leader over another label or leader misleads: only where nothing else
                    # is left; over another feature, the shorter the better.
                    score = r + n_lines * 6 + crossed * 4 + (300 + over if over else 0)
                    if best is None or score < best[0]:
                        best = (score, texts, cx, cy, shape, leader)
        if best is None:
            raise LayoutFault(f"{items[k]['key']}: no room for a callout")
        _, texts, cx, cy, shape, leader = best
        placed.append(shape.buffer(1))
        placed.append(leader.buffer(0.5))
        return {'lines': texts, 'style': 'callout', 'centre': [cx, cy], 'leaderTo': list(to)}

    # The rivers and the small lakes first, the roomy seas last.
    order = lines + sorted(areas, key=lambda k: owns[k].area)
    for k in order:
        if items[k]['kind'] == 'line':
            # A river's star goes where its label left the line free.
            labels[k] = along(k)
            label_points(items, owns, points, [k], placed)
        else:
            labels[k] = inside(k) or callout(k)
    return labels


def substring_of(line, start, end):
    from shapely.ops import substring
    return substring(line, start, end)


def tints(items, owns):
    """Blues for lakes and seas, darker blues for rivers; items whose click areas meet differ."""
    reach = [owns[k].buffer(LINE_HALF_WIDTH if it['kind'] == 'line' else CLICK_REACH)
             for k, it in enumerate(items)]
    near = [[j for j in range(len(items)) if j != k and reach[k].intersects(reach[j])]
            for k in range(len(items))]
    chosen = [None] * len(items)
    for k in sorted(range(len(items)), key=lambda k: -len(near[k])):
        palette = RIVER_TINTS if items[k]['kind'] == 'line' else AREA_TINTS
        taken = {chosen[j] for j in near[k]}
        chosen[k] = next(t for t in palette if t not in taken)
    return chosen


def lay_out(made, report, faults):
    """The map's items in their order with the fields map.json gives each."""
    items = sorted(made['items'], key=lambda it: it['en'])
    owns = own_geometries(items)
    boxes = []
    for it, g in zip(items, owns):
        x0, y0, x1, y1 = extent = click_extent(it, g)
        report.append(f"{it['key']} click area {x1 - x0} x {y1 - y0} px")
        if x1 - x0 > BOX_W or y1 - y0 > BOX_H:
            faults.append(f"{it['key']}: its click area ({x1 - x0} x {y1 - y0} px) does not fit "
                          f'a {BOX_W} x {BOX_H} box')
        boxes.append(shape_box(extent))
    if faults:
        return None
    try:
        points = [None] * len(items)
        label_points(items, owns, points, [k for k, it in enumerate(items) if it['kind'] == 'area'])
        labels = place_labels(items, owns, points)
    except LayoutFault as fault:
        faults.append(str(fault))
        return None
    return dict(items=items, owns=owns, boxes=boxes, points=[list(p) for p in points],
                labels=labels, tints=tints(items, owns))


# ---- writing ------------------------------------------------------------------------------
def rounded(g):
    return transform(lambda xs, ys, zs=None: ([round(v, 3) for v in xs], [round(v, 3) for v in ys]), g)


def write_json(path, value, compact=False):
    if compact:
        text = json.dumps(value, ensure_ascii=False, separators=(',', ':'))
        text = text.replace('],[', '],\n[').replace('{"type":"Feature"', '\n{"type":"Feature"')
    else:
        text = json.dumps(value, ensure_ascii=False, indent=2)
        text = re.sub(r'\[\s+(-?\d+),\s+(-?\d+)\s+\]', r'[\1, \2]', text)
        text = re.sub(r'\[\s+("[^"\n]*"(?:,\s+"[^"\n]*")*)\s+\]',
                      lambda m: '[' + re.sub(r',\s+', ', ', m.group(1)) + ']', text)
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text + '\n')


def feature(props, geom):
    return {'type': 'Feature', 'properties': props, 'geometry': mapping(geom)}


def build():
    """Every feature in map pixels, with what was measured and the faults found."""
    with open(os.path.join(CANADA, 'projection.json'), encoding='utf-8') as f:
        proj_file = json.load(f)
    global PROJ
    proj = PROJ = Projection(proj_file)
    frame = box(0, 0, MAP_W, MAP_H)
    report = []
    faults = []

    # Land as Canada's map draws it: the provinces and the land around.
    provinces = read_features(os.path.join(CANADA, 'provinces.geojson'))
    land_around = read_features(os.path.join(CANADA, 'land.geojson'))
    land_px = unary_union([proj.geom(shape(f['geometry'])).buffer(0)
                           for f in provinces + land_around])
    sea_px = clean(frame.difference(land_px))

    # GSHHG lakes (islands as holes) and rivers.
    lakes_deg = gshhg_polygons(2)
    islands_deg = gshhg_polygons(3)
    lakes_px = []
    for lake in lakes_deg:
        p = proj.geom(lake)
        if not p.intersects(frame):
            continue
        for isle in islands_deg:
            if lake.contains(isle.representative_point()):
                p = p.difference(proj.geom(isle))
        lakes_px.append((lake, clean(p)))
    river_segments = gmt_segments('-I0/0.1p', '-I1/0.1p', '-I2/0.1p', '-I3/0.1p')
    rivers_px = unary_union([proj.geom(LineString(p)) for _, p in river_segments])

    items = []  # dicts: key, en, fr, kind, noun, geom (pixels), points

    for lk in LAKES:
        at = Point(lk['at'])
        found = [(deg, px) for deg, px in lakes_px if deg.contains(at)]
        if len(found) != 1:
            faults.append(f"{lk['key']}: {len(found)} GSHHG lakes hold {lk['at']}")
            continue
        geom = found[0][1]
        if 'keep' in lk:
            geom = clean(geom.intersection(proj.geom(Polygon(lk['keep']))))
        items.append(dict(lk, kind='area', noun='lake', geom=geom,
                          points=[(lk['en'], *lk['at'])]))

    # Seas: the sea cut along the closing lines; each feature the pieces holding its point.
    closing = [carried_to_land(name, [proj.fwd(*p) for p in pts], land_px, faults)
               for name, pts in CLOSING_LINES]
    CLOSED[:] = closing
    cuts = unary_union(closing).buffer(0.02)
    pieces = polygons_of(sea_px.difference(cuts))
    owner = {}
    for sea in SEAS:
        at = Point(proj.fwd(*sea['at']))
        hits = [k for k, piece in enumerate(pieces) if piece.buffer(0.05).contains(at)]
        if not hits:
            faults.append(f"{sea['key']}: its point {sea['at']} is on no water")
            continue
        if hits[0] in owner:
            faults.append(f"{sea['key']}: one water with {owner[hits[0]]} (a closing line leaks)")
            continue
        owner[hits[0]] = sea['key']
    for sea in SEAS:
        ks = [k for k, v in owner.items() if v == sea['key']]
        if ks:
            geom = clean(unary_union([pieces[k] for k in ks]).buffer(0.021).intersection(sea_px))
            items.append(dict(sea, kind='area', geom=geom, points=[(sea['en'], *sea['at'])]))
    unasked = [p for k, p in enumerate(pieces) if k not in owner]
    report.append(f'{len(unasked)} pieces of sea asked nowhere, '
                  f'{sum(p.area for p in unasked):.0f} px in all')

    # Rivers: routed through their points over rivers, lakes and sea, then cut at their ends.
    costs = np.full((MAP_H * GRID, MAP_W * GRID), 40.0)
    burn(costs, sea_px, 2.0)
    for _, p in lakes_px:
        burn(costs, p, 2.0)
    burn(costs, rivers_px, 1.0)
    by_key = {it['key']: it for it in items}
    for rv in RIVERS:
        line = route(costs, [proj.fwd(*p) for p in rv['route']])
        def water(name):
            return sea_px if name == 'sea' else by_key[name]['geom'] if name in by_key else None
        line = cut_at_ends(line, water(rv.get('frm')), water(rv.get('to'))).simplify(EPS)
        if line.length < 2:
            faults.append(f"{rv['key']}: nothing left after cutting at its ends")
            continue
        geom = line
        items.append(dict(rv, kind='line', noun='river', geom=geom,
                          points=[(n, lon, lat) for n, lon, lat in rv['towns']]))

    # No two areas share water.
    areas = [it for it in items if it['kind'] == 'area']
    for a, it in enumerate(areas):
        for other in areas[a + 1:]:
            shared = it['geom'].intersection(other['geom']).area
            if shared > 0.5:
                faults.append(f"{it['key']} and {other['key']} share {shared:.0f} px")

    # Measures and reference points.
    for it in items:
        g = it['geom'].intersection(frame)
        if it['kind'] == 'line':
            band = g.buffer(LINE_HALF_WIDTH, cap_style=2)
            length = sum(l.length for l in lines_of(g))
            report.append(f"{it['key']} line {length:.0f} px in {len(lines_of(g))} part(s), "
                          f"band {band.area:.0f} px")
            for name, lon, lat in it['points']:
                d = g.distance(Point(proj.fwd(lon, lat)))
                report.append(f'  {name}: {d:.1f} px from the line')
                if d > LINE_HALF_WIDTH:
                    faults.append(f"{it['key']}: {name} is {d:.1f} px from its line")
        else:
            square = largest_square(g)
            report.append(f"{it['key']} area {g.area:.0f} px in {len(polygons_of(g))} part(s), "
                          f'largest square {square}')
            for name, lon, lat in it['points']:
                if not g.contains(Point(proj.fwd(lon, lat))):
                    faults.append(f"{it['key']}: {name} {lon},{lat} is off its area")
    # Where rivers' bands meet (at a confluence, or where one river ends in another's lake),
    # the board must give each pixel to one river: reported for it, not a fault.
    rivers = [it for it in items if it['kind'] == 'line']
    for a, it in enumerate(rivers):
        for other in rivers[a + 1:]:
            shared = it['geom'].buffer(LINE_HALF_WIDTH).intersection(other['geom'].buffer(LINE_HALF_WIDTH)).area
            if shared > 0:
                report.append(f"bands of {it['key']} and {other['key']} meet over {shared:.0f} px")
    stl = next((it for it in items if it['key'] == 'STL'), None)
    if stl:
        line = max(lines_of(stl['geom']), key=lambda l: l.length)
        a, b = Point(line.coords[0]), Point(line.coords[-1])
        da, db = a.distance(by_key['ONT']['geom']), b.distance(by_key['GUL']['geom'])
        report.append(f'STL starts {da:.2f} px from Lake Ontario, ends {db:.2f} px from its gulf')
        if da > 1 or db > 1:
            faults.append('STL does not run from Lake Ontario to its gulf')

    return dict(proj=proj, proj_file=proj_file, items=items, sea_px=sea_px, land_px=land_px,
                lakes_px=lakes_px, provinces=provinces, land_around=land_around, report=report,
                faults=faults)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--check', action='store_true', help='measure and report, write nothing')
    ap.add_argument('--out', default=os.path.join(REPO, 'maps', 'canada-waters'))
    ap.add_argument('--picture', help='also draw the features into this PNG')
    ap.add_argument('--view', default=f'0,0,{MAP_W},{MAP_H}', help='the picture\'s x0,y0,x1,y1')
    args = ap.parse_args()
    made = build()
    return finish(made, args)


def finish(made, args):
    """Lays the map out, reports, and writes unless only checking or a fault was found."""
    faults, report = made['faults'], made['report']
    layout = lay_out(made, report, faults)
    if args.picture:
        picture(args.picture, made['items'], made['sea_px'], made['land_px'], made['lakes_px'],
                [float(v) for v in args.view.split(',')])
    for line in report:
        print(line)
    for line in faults:
        print('FAULT:', line)
    if faults:
        return 1
    if args.check:
        return 0
    write(args.out, made, layout)
    return 0


def write(out, made, layout):
    os.makedirs(out, exist_ok=True)
    proj, items = made['proj'], layout['items']
    name_order = sorted(range(len(items)), key=lambda k: items[k]['en'].lower())

    waters, places, entries = [], [], []
    for index, (it, g) in enumerate(zip(items, layout['owns'])):
        if it['kind'] == 'line':
            g = linemerge(lines_of(g)) if len(lines_of(g)) > 1 else g
        g = g.simplify(EPS, preserve_topology=True)
        deg = rounded(proj.back(g))
        waters.append(feature({'index': index, 'key': it['key'], 'name': it['en'],
                               'kind': it['kind']}, deg))
        for name, lon, lat in it['points']:
            places.append({'name': name, 'lat': lat, 'lon': lon, 'item': it['key']})
        noun_en, noun_fr = ITEM_NOUNS[it['noun']]
        label = layout['labels'][index]
        entries.append({
            'key': it['key'], 'kind': it['kind'],
            'noun': {'en': noun_en, 'fr': noun_fr},
            'name': {'en': it['en'], 'fr': it['fr']},
            'labelPoint': layout['points'][index],
            'shapeBox': layout['boxes'][index],
            'tint': layout['tints'][index],
            'nameButton': {'name': name_order.index(index)},
            'namesMapLabel': label,
        })

    land = [feature({'name': f['properties']['name'], 'province': f['properties'].get('postal')},
                    shape(f['geometry'])) for f in made['provinces']]
    land += [feature(f['properties'], shape(f['geometry'])) for f in made['land_around']]
    item_lakes = [it['geom'] for it in items if it.get('noun') == 'lake']
    context_lakes = []
    for _, px in made['lakes_px']:
        if px.area >= 2 and not any(px.intersection(l).area > 0.5 for l in item_lakes):
            context_lakes.append(feature({}, rounded(proj.back(px.simplify(EPS, preserve_topology=True)))))

    write_json(os.path.join(out, 'waters.geojson'), {'type': 'FeatureCollection', 'features': waters}, True)
    write_json(os.path.join(out, 'land.geojson'), {'type': 'FeatureCollection', 'features': land}, True)
    write_json(os.path.join(out, 'lakes.geojson'), {'type': 'FeatureCollection', 'features': context_lakes}, True)
    write_json(os.path.join(out, 'projection.json'), made['proj_file'])
    write_json(os.path.join(out, 'places.json'), {
        'about': 'Each lake and sea holds its point; each river passes within '
                 f'{LINE_HALF_WIDTH} map pixels of its towns.', 'places': places})
    write_json(os.path.join(out, 'map.json'), {
        'format': 1, 'id': 'canada-waters',
        'title': {'en': 'Canada’s waters', 'fr': 'Les eaux du Canada'},
        'itemNoun': {'en': 'body of water', 'fr': 'étendue d’eau'},
        'hasCapitals': False,
        'geometry': {'items': 'waters.geojson', 'land': 'land.geojson', 'lakes': 'lakes.geojson',
                     'projection': 'projection.json'},
        'referencePlaces': 'places.json',
        'clickReach': CLICK_REACH,
        'namesMapTextSize': TEXT_SIZE,
        'scoring': {'bonusSeconds': round(60 * len(items) / 13)},
        'texts': TEXTS,
        'items': entries,
    })
    write_provenance(out, items)
    print(f'wrote {out}')


def write_provenance(out, items):
    files = ['waters.geojson', 'land.geojson', 'lakes.geojson', 'projection.json', 'map.json',
             'places.json']
    gshhg = f'/usr/share/gmt/coast/binned_GSHHS_{GSHHG}.nc'
    river = f'/usr/share/gmt/coast/binned_river_{GSHHG}.nc'
    lines = [
        '# Where the data of Canada’s waters comes from', '',
        'Made by `python3 tools/mapdata/make_waters.py`; run it again to remake every file below.',
        'Nothing here is drawn by hand or copied from any game.', '',
        '## Files', '', '| file | sha256 |', '|---|---|',
        *[f'| `{f}` | `{sha256(os.path.join(out, f))}` |' for f in files], '',
        'Projection: Canada’s (`maps/canada-provinces/projection.json`, unchanged). Lakes, seas and',
        'rivers were projected, cut and routed in map pixels, simplified to within 1/12 of a pixel',
        'and written back as longitude and latitude (WGS84 degrees, three decimals).', '',
        '## Sources', '',
        '| source | package (Debian) | file | sha256 | licence | what is taken |',
        '|---|---|---|---|---|---|',
        f'| GSHHG 2.3.7 shorelines, intermediate resolution | `gmt-common {package_version("gmt-common")}` '
        f'| `{gshhg}` | `{sha256(gshhg)}` | LGPL-3+ | lakes (level 2) and their islands (level 3) |',
        f'| WDBII rivers in GSHHG 2.3.7 | `gmt-common {package_version("gmt-common")}` | `{river}` '
        f'| `{sha256(river)}` | LGPL-3+ | rivers of levels 0 to 3, the ways the river lines follow |',
        f'| read with `gmt coast -M` | `gmt {package_version("gmt")}` | | | LGPL-3+ | |',
        '| Natural Earth 1:50m (public domain) | | `maps/canada-provinces/provinces.geojson`, '
        '`land.geojson` | | public domain | the provinces (context, not asked) and the land '
        'around; the sea is what they leave of the map |', '',
        'Shapely (`python3-shapely ' + package_version('python3-shapely') + '`) and scikit-image '
        '(`python3-skimage ' + package_version('python3-skimage') + '`) do the geometry and the '
        'routing; Pillow (`python3-pil ' + package_version('python3-pil') + '`) measures the '
        'labels with `fonts-liberation ' + package_version('fonts-liberation') + '`.', '',
        'GSHHG and WDBII: Wessel, P., and W. H. F. Smith, A Global Self-consistent, Hierarchical,',
        'High-resolution Shoreline Database, J. Geophys. Res., 101, 8741-8743, 1996; distributed under',
        'the GNU Lesser General Public License, version 3 or later (see Debian’s',
        '`/usr/share/doc/gmt-common/copyright`). The files drawn from it here (`waters.geojson`,',
        '`lakes.geojson`) are under the same licence; the program reads them as data.', '',
        '## How each feature is named', '',
        'The sources carry no names. A lake is the GSHHG lake holding its point; a sea or bay the',
        'water (the map less its land) on its side of the closing lines below that holds its point;',
        'a river the cheapest way through its route points over GSHHG’s rivers, lakes and sea',
        '(leaving them costs twenty times more), cut where it enters its lake or sea.',
        f'A river’s click band is {2 * LINE_HALF_WIDTH} map pixels wide ({LINE_HALF_WIDTH} either '
        'side of its line): the least target of an area drawn along a line.', '',
        '| key | name | French | kind | reference points (longitude, latitude) |',
        '|---|---|---|---|---|',
    ]
    for it in items:
        pts = '; '.join(f'{n} {lon}, {lat}' for n, lon, lat in it['points'])
        lines.append(f"| {it['key']} | {it['en']} | {it['fr']} | {it['kind']} | {pts} |")
    lines += ['', '## Closing lines', '', 'Each from its first point to its second (longitude, '
              'latitude), carried on to the first land or the map\'s edge. Besides closing bays',
              'and straits, they keep every sea within its 430 x 330 shape box with its click',
              'reach: the water east of the Labrador Sea, off Greenland, is cut from the Atlantic',
              'Ocean and, like Hudson Strait, asked nowhere.', '']
    lines += [f'- {name}: {a[0]}, {a[1]} to {b[0]}, {b[1]}' for name, (a, b) in CLOSING_LINES]
    lines += ['', '## The layout', '',
              'Also made by the maker, not by hand: each shape box is centred on its item\'s click '
              'area', f'(its own pixels and {CLICK_REACH} pixels of reach round an area, the '
              f'{2 * LINE_HALF_WIDTH}-pixel band round a river); each label',
              'point is a pixel of its own water, deep in a lake or sea, on a river\'s centre line, '
              f'{LABEL_POINT_GAP} pixels', 'or more from the others; the names map\'s labels are '
              f'set in Liberation Sans at {TEXT_SIZE} pixels,',
              'measured with the font file: inside the water where the text fits, else a callout '
              'on land or', 'unasked sea clear of every feature; a river\'s label along a straight '
              'stretch of it, beside its', 'stroke, never upside down.']
    lines += ['', '## River routes', '',
              'The points each river’s line is routed through, source to mouth:', '']
    for rv in RIVERS:
        lines.append(f"- {rv['en']}: " + '; '.join(f'{lon}, {lat}' for lon, lat in rv['route']))
    with open(os.path.join(out, 'PROVENANCE.md'), 'w', encoding='utf-8') as f:
        f.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    sys.exit(main())
