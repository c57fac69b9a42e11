#!/usr/bin/python3
"""Canada's waters' committed data, checked without the maker's tools: every item named in both
languages, its geometry of its kind, every lake and sea holding its reference point, every
river passing within its click band of its towns, the St. Lawrence from Lake Ontario to its
gulf, every item with its click reach or band inside its shape box, every label point on its
own water and no two stars touching, every label of a style the board draws with the fields it
needs (a river's along it, turned by an angle it can read), the map's texts whole in both
languages, and the files as their PROVENANCE hashes them. Then the same checks on damaged
copies, to see that each catches its fault.

    python3 tests/tools/waters_data_test.py FOLDER
"""
import copy
import hashlib
import json
import math
import os
import re
import sys

LINE_HALF_WIDTH = 6     # a line's click band either side of it (kLineHalfWidth)
BOX = (430, 330)        # an item's shape box
MAP = (623, 472)        # the board's map: no click area reaches past it
STAR = (10, 9)          # the star drawn at a label point
MOST_TEXT = 80          # kMaxMapText
TEXTS = ['pickItems', 'pickNames', 'pickItemsHighScores', 'findAllHighScores',
         'pickNamesHighScores', 'erasePickItems', 'clearPickItems', 'clearFindAll',
         'clearPickNames', 'itemOnMap', 'mapWithNames', 'leaveShapes', 'allItems', 'menuTagline',
         'pupilsByItem', 'itemRecord', 'pupilItemRecord']
COUNTED_TEXTS = ['itemsWrong', 'megaBonus', 'items']


def project(p):
    def fwd(lon, lat):
        rho = p['s'] * math.tan(math.pi / 4 + math.radians(lat) / 2) ** (-p['n'])
        t = p['n'] * math.radians(((lon - p['lon0_deg']) + 540) % 360 - 180)
        return p['tx'] + rho * math.sin(t), p['ty'] + rho * math.cos(t)
    return fwd


def rings(geometry):
    if geometry['type'] == 'Polygon':
        return [geometry['coordinates']]
    return geometry['coordinates'] if geometry['type'] == 'MultiPolygon' else []


def lines(geometry):
    if geometry['type'] == 'LineString':
        return [geometry['coordinates']]
    return geometry['coordinates'] if geometry['type'] == 'MultiLineString' else []


def inside(point, polygons, fwd):
    """Even-odd rule over every ring, in map pixels."""
    x, y = point
    hits = 0
    for polygon in polygons:
        for ring in polygon:
            pts = [fwd(*p) for p in ring]
            for (ax, ay), (bx, by) in zip(pts, pts[1:] + pts[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hits += 1
    return hits % 2 == 1


def distance(point, polylines, fwd):
    x, y = point
    best = math.inf
    for line in polylines:
        pts = [fwd(*p) for p in line]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            dx, dy = bx - ax, by - ay
            t = 0 if dx == dy == 0 else max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(ax + t * dx - x, ay + t * dy - y))
    return best


def edge_distance(point, polygons, fwd):
    return distance(point, [ring for polygon in polygons for ring in polygon], fwd)


def check(data):
    """The faults of one folder's data, as texts naming the item and the field."""
    faults = []
    fwd = project(data['projection'])
    half = LINE_HALF_WIDTH
    geometry = {f['properties']['key']: f['geometry'] for f in data['waters']['features']}
    items = data['map']['items']
    for k, it in enumerate(items):
        key = it['key']
        for lang in ('en', 'fr'):
            if not it['name'].get(lang, '').strip():
                faults.append(f'{key}: items[{k}].name.{lang} is empty')
        g = geometry.get(key)
        kind = it['kind']
        if g is None:
            faults.append(f'{key}: no geometry')
        elif (kind == 'line') != (g['type'] in ('LineString', 'MultiLineString')) or \
                (kind == 'area') != (g['type'] in ('Polygon', 'MultiPolygon')):
            faults.append(f'{key}: a {kind} drawn as {g["type"]}')
    keys = {it['key']: it for it in items}
    placed = set()
    for place in data['places']['places']:
        key = place['item']
        it, g = keys.get(key), geometry.get(key)
        if it is None or g is None:
            faults.append(f'{place["name"]}: no item {key}')
            continue
        placed.add(key)
        at = fwd(place['lon'], place['lat'])
        if it['kind'] == 'area':
            owners = [k for k, other in geometry.items() if keys[k]['kind'] == 'area'
                      and inside(at, rings(other), fwd)]
            if owners != [key]:
                faults.append(f'{key}: {place["name"]} falls on {owners or "no area"}')
        else:
            d = distance(at, lines(g), fwd)
            if d > half:
                faults.append(f'{key}: {place["name"]} is {d:.1f} px from its line')
    for key in keys:
        if key not in placed:
            faults.append(f'{key}: no reference point')
    if {'STL', 'ONT', 'GUL'} <= geometry.keys():
        river = max(lines(geometry['STL']), key=len)
        start, end = fwd(*river[0]), fwd(*river[-1])
        if edge_distance(start, rings(geometry['ONT']), fwd) > 1:
            faults.append('STL: does not begin at Lake Ontario')
        if edge_distance(end, rings(geometry['GUL']), fwd) > 1:
            faults.append('STL: does not end at the Gulf of St. Lawrence')
    else:
        faults.append('STL, ONT or GUL missing')
    return faults + layout_faults(data, geometry) + text_faults(data['map'])


def layout_faults(data, geometry):
    """Shape boxes, label points and names map labels."""
    faults = []
    fwd = project(data['projection'])
    m = data['map']
    reach = m.get('clickReach', 0)
    if not isinstance(reach, int) or not 0 <= reach <= 12:
        faults.append(f'clickReach {reach!r} is not a whole number of pixels from 0 to 12')
        reach = 0
    stars = []
    for k, it in enumerate(m['items']):
        key, g = it['key'], geometry.get(it['key'])
        if g is None:
            continue
        line = it['kind'] == 'line'
        pts = [fwd(*p) for part in lines(g) + [r for poly in rings(g) for r in poly] for p in part]
        grow = (LINE_HALF_WIDTH if line else reach) + 0.5
        x0, y0 = it['shapeBox']
        left, top = max(min(x for x, _ in pts) - grow, 0), max(min(y for _, y in pts) - grow, 0)
        right = min(max(x for x, _ in pts) + grow, MAP[0])
        bottom = min(max(y for _, y in pts) + grow, MAP[1])
        if left < x0 or right > x0 + BOX[0] or top < y0 or bottom > y0 + BOX[1]:
            faults.append(f'{key}: its click area is not within its shape box {it["shapeBox"]}')
        px, py = it['labelPoint']
        centre = (px + 0.5, py + 0.5)
        on = distance(centre, lines(g), fwd) <= 1 if line else inside(centre, rings(g), fwd)
        if not on:
            faults.append(f'{key}: its label point {it["labelPoint"]} is off its own water')
        for other, (qx, qy) in stars:
            if abs(px - qx) <= STAR[0] and abs(py - qy) <= STAR[1]:
                faults.append(f'{key}: its star touches the star of {other}')
        stars.append((key, (px, py)))
        label = it['namesMapLabel']
        style = label.get('style')
        for lang in ('en', 'fr'):
            shown = label.get('lines', {}).get(lang)
            if not shown or not all(isinstance(t, str) and t.strip() for t in shown) or \
                    ' '.join(shown) != it['name'][lang]:
                faults.append(f'{key}: namesMapLabel.lines.{lang} are not its name')
        need = {'inside': [], 'narrow': [], 'callout': ['centre', 'leaderTo'],
                'along': ['centre', 'angle']}.get(style)
        if need is None:
            faults.append(f'{key}: namesMapLabel.style {style!r} is not one the board draws')
            continue
        if line and style != 'along':
            faults.append(f'{key}: a river labelled {style}, not along its line')
        for field in need:
            if field not in label:
                faults.append(f'{key}: namesMapLabel.{field} missing for style {style}')
        angle = label.get('angle', 0)
        if not isinstance(angle, (int, float)) or not -90 <= angle <= 90:
            faults.append(f'{key}: namesMapLabel.angle {angle!r} is not from -90 to 90')
    places = sorted(it['nameButton']['name'] for it in m['items'])
    if places != list(range(len(m['items']))):
        faults.append('nameButton.name does not take each place once')
    return faults


def text_faults(m):
    """The map's texts: each one, in both languages, short enough; counts in two forms."""
    faults = []
    texts = m.get('texts', {})
    for name in TEXTS + COUNTED_TEXTS:
        for lang in ('en', 'fr'):
            value = texts.get(name, {}).get(lang)
            forms = value if name in COUNTED_TEXTS else [value]
            if not isinstance(forms, list) or len(forms) != (2 if name in COUNTED_TEXTS else 1) \
                    or not all(isinstance(t, str) and t.strip() for t in forms):
                faults.append(f'texts.{name}.{lang} missing')
            elif any(len(t) > MOST_TEXT for t in forms):
                faults.append(f'texts.{name}.{lang} longer than {MOST_TEXT} characters')
            elif name in COUNTED_TEXTS and not all('%n' in t for t in forms):
                faults.append(f'texts.{name}.{lang} without %n')
    return faults


def load(folder):
    def read(name):
        with open(os.path.join(folder, name), encoding='utf-8') as f:
            return json.load(f)
    m = read('map.json')
    return {'map': m, 'waters': read(m['geometry']['items']), 'places': read(m['referencePlaces']),
            'projection': read(m['geometry']['projection'])}


def hash_faults(folder):
    with open(os.path.join(folder, 'PROVENANCE.md'), encoding='utf-8') as f:
        listed = re.findall(r'^\| `([^`]+)` \| `([0-9a-f]{64})` \|$', f.read(), re.M)
    faults = [] if len(listed) >= 6 else ['PROVENANCE.md lists fewer than six files']
    for name, digest in listed:
        with open(os.path.join(folder, name), 'rb') as f:
            if hashlib.sha256(f.read()).hexdigest() != digest:
                faults.append(f'{name}: not the file PROVENANCE.md hashes')
    return faults


def damaged(data, change):
    copied = copy.deepcopy(data)
    change(copied)
    return check(copied)


def place(data, name):
    return next(p for p in data['places']['places'] if p['name'] == name)


def main():
    folder = sys.argv[1]
    data = load(folder)
    failed = ran = 0

    def expect(what, faults, wanted):
        nonlocal failed, ran
        ran += 1
        ok = (not faults) if wanted is None else any(wanted in f for f in faults)
        print(('ok   ' if ok else 'FAIL ') + what + ('' if ok else f': {faults}'))
        failed += not ok

    expect('the data as committed', check(data) + hash_faults(folder), None)
    # Each fault the checks exist for, made once.
    def move(name, lon, lat):
        def change(d):
            p = place(d, name)
            p['lon'], p['lat'] = lon, lat
        return change
    expect('a town 120 km off its river', damaged(data, move('Montreal', -74.5, 46.6)),
           'STL: Montreal')
    expect('a lake point in another lake', damaged(data, move('Lake Erie', -77.9, 43.7)),
           "ERI: Lake Erie falls on ['ONT']")
    expect('a sea point on land', damaged(data, move('Hudson Bay', -95.0, 55.0)),
           'HUD: Hudson Bay falls on no area')

    def shorten(d):
        f = next(f for f in d['waters']['features'] if f['properties']['key'] == 'STL')
        f['geometry']['coordinates'] = f['geometry']['coordinates'][:-8]
    expect('the St. Lawrence stopping short of its gulf', damaged(data, shorten),
           'STL: does not end at the Gulf')

    def as_area(d):
        next(it for it in d['map']['items'] if it['key'] == 'OTT')['kind'] = 'area'
    expect('a river marked as an area', damaged(data, as_area), 'OTT: a area drawn as LineString')

    def unnamed(d):
        d['map']['items'][3]['name']['fr'] = ' '
    expect('a French name missing', damaged(data, unnamed), 'items[3].name.fr is empty')

    def item(d, key):
        return next(it for it in d['map']['items'] if it['key'] == key)

    def edit(key, field, value):
        def change(d):
            target = item(d, key)
            *path, last = field.split('.')
            for step in path:
                target = target[step]
            target[last] = value(target[last]) if callable(value) else value
        return change
    # Each box moved so that its edge cuts the item's reach or band, the water itself inside.
    def box_cutting(key, axis):
        def change(d):
            it = item(d, key)
            fwd = project(d['projection'])
            g = next(f['geometry'] for f in d['waters']['features'] if f['properties']['key'] == key)
            pts = [fwd(*p) for part in lines(g) + [r for poly in rings(g) for r in poly] for p in part]
            it['shapeBox'][axis] = math.floor(min(p[axis] for p in pts)) - 2
        return change
    expect('an ocean\'s reach out of its box', damaged(data, box_cutting('ATL', 1)),
           'ATL: its click area is not within its shape box')
    expect('a river\'s band out of its box', damaged(data, box_cutting('OTT', 1)),
           'OTT: its click area is not within its shape box')
    expect('a lake\'s reach out of its box', damaged(data, box_cutting('NIP', 0)),
           'NIP: its click area is not within its shape box')
    expect('a lake\'s label point on land',
           damaged(data, edit('MAN', 'labelPoint', lambda p: [p[0] + 40, p[1]])),
           'MAN: its label point')
    expect('a river\'s label point beside its line',
           damaged(data, edit('FRA', 'labelPoint', lambda p: [p[0] + 4, p[1] + 4])),
           'FRA: its label point')
    expect('two stars touching', damaged(data, edit('SUP', 'labelPoint',
                                                     lambda p: item(data, 'HUR')['labelPoint'])),
           'its star touches the star of')
    expect('a river labelled inside', damaged(data, edit('NEL', 'namesMapLabel.style', 'inside')),
           'NEL: a river labelled inside')
    expect('an along label without its angle',
           damaged(data, lambda d: item(d, 'YUK')['namesMapLabel'].pop('angle')),
           'YUK: namesMapLabel.angle missing')
    expect('an along label upside down', damaged(data, edit('PEA', 'namesMapLabel.angle', 135)),
           'PEA: namesMapLabel.angle 135')
    expect('a callout without its leader',
           damaged(data, lambda d: next(it for it in d['map']['items']
                                        if it['namesMapLabel']['style'] == 'callout')
                   ['namesMapLabel'].pop('leaderTo')),
           'namesMapLabel.leaderTo missing')
    expect('a label naming something else', damaged(data, edit('ERI', 'namesMapLabel.lines.fr', ['lac Huron'])),
           'ERI: namesMapLabel.lines.fr are not its name')
    expect('a name button place twice', damaged(data, edit('GBL', 'nameButton.name', 0)),
           'nameButton.name does not take each place once')
    expect('a click reach past 12', damaged(data, lambda d: d['map'].update(clickReach=13)),
           'clickReach 13')
    expect('a text missing in French', damaged(data, lambda d: d['map']['texts']['allItems'].pop('fr')),
           'texts.allItems.fr missing')
    expect('a count with one form', damaged(data, lambda d: d['map']['texts']['items']['en'].pop()),
           'texts.items.en missing')
    expect('a count without its number',
           damaged(data, lambda d: d['map']['texts']['megaBonus'].update(fr=['Mégaboni', 'Mégaboni'])),
           'texts.megaBonus.fr without %n')
    expect('a text too long', damaged(data, lambda d: d['map']['texts']['menuTagline'].update(en='x' * 81)),
           'texts.menuTagline.en longer than 80')
    print(f'{ran - failed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
