# svg_facts.py: what a strict XML parser (Python's xml.etree) finds in an SVG drawing, as one
# JSON object on standard output: the root's size and view box, and per group class its
# attributes, its lines, polygons and texts (with their sheet, the id of the enclosing sheet
# group). A file that is not well-formed XML ends the script with status 1 and the parser's
# message. The test that runs it (drawing_test.cpp) judges these against its own fixtures.
import json
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
try:
    root = ET.parse(sys.argv[1]).getroot()
except ET.ParseError as e:
    print("not well-formed: %s" % e)
    sys.exit(1)

groups = {}
for sheet in root.iter(NS + "g"):
    if sheet.get("class") != "sheet":
        continue
    for g in sheet.findall(NS + "g"):
        name = g.get("class")
        entry = groups.setdefault(name, {"attributes": {k: v for k, v in g.attrib.items() if k != "class"},
                                         "lines": [], "polygons": [], "texts": []})
        for e in g:
            tag = e.tag[len(NS):] if e.tag.startswith(NS) else e.tag
            if tag == "line":
                entry["lines"].append([float(e.get(k)) for k in ("x1", "y1", "x2", "y2")])
            elif tag in ("polygon", "polyline"):
                entry["polygons"].append([[float(v) for v in p.split(",")] for p in e.get("points").split()])
            elif tag == "text":
                entry["texts"].append({"text": "".join(e.itertext()), "x": float(e.get("x")), "y": float(e.get("y")),
                                       "size": float(e.get("font-size")), "sheet": sheet.get("id")})
facts = {
    "root": root.tag,
    "width": root.get("width"),
    "height": root.get("height"),
    "viewBox": root.get("viewBox"),
    "title": "".join(root.find(NS + "title").itertext()) if root.find(NS + "title") is not None else "",
    "sheets": len([g for g in root.iter(NS + "g") if g.get("class") == "sheet"]),
    "groups": groups,
}
print(json.dumps(facts))
