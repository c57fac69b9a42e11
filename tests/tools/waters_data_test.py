#!/usr/bin/python3
"""Canada's waters' committed data, checked without the maker's tools: every item named in both
languages, its geometry of its kind, every lake and sea holding its reference point, every
river passing within its click band of its towns, the St. Lawrence from Lake Ontario to its
gulf, and the files as their PROVENANCE hashes them. Then the same checks on damaged copies, to
see that each catches its fault.

    python3 tests/tools/waters_data_test.py FOLDER
"""
import copy
import hashlib
import json
import math
import os
import re
import sys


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
    half = data['map']['lineHalfWidth']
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
    failed = 0

    def expect(what, faults, wanted):
        nonlocal failed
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
    print(f'{7 - failed} passed, {failed} failed')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
