# dxf_facts.py: what ezdxf, a strict DXF reader, finds in a DXF file, as one JSON object on
# standard output: the errors and fixes of its recover and audit, $INSUNITS, the extents and the opening view,
# the layers' lineweights, the file's comments, the closed polylines, the 3D faces, the labels and the dimensions with their layers. The
# test that runs it (dxf_ezdxf_test.cpp) judges these against its own fixtures.
import json
import sys

import ezdxf
from ezdxf import comments, recover

doc, recovered = recover.readfile(sys.argv[1])
audited = doc.audit()
msp = doc.modelspace()
facts = {
    "recoverMessages": [e.message for e in recovered.errors + recovered.fixes],
    "auditMessages": [e.message for e in audited.errors + audited.fixes],
    "comments": [tag.value for tag in comments.from_file(sys.argv[1])],
    "insunits": doc.header.get("$INSUNITS", -1),
    "extmin": list(doc.header.get("$EXTMIN", (0, 0, 0))),
    "extmax": list(doc.header.get("$EXTMAX", (0, 0, 0))),
    "view": [{"centre": list(v.dxf.center)[:2], "height": v.dxf.height, "aspect": v.dxf.aspect_ratio}
             for v in doc.viewports.get("*Active")],
    "lineweights": {layer.dxf.name: layer.dxf.lineweight for layer in doc.layers},
    "polylines": [{"layer": p.dxf.layer, "closed": p.closed, "points": [[v[0], v[1]] for v in p.get_points("xy")]}
                  for p in msp.query("LWPOLYLINE")],
    "faces": [{"layer": f.dxf.layer, "flags": f.dxf.get("invisible", 0)} for f in msp.query("3DFACE")],
    "labels": [{"layer": t.dxf.layer, "at": list(t.dxf.insert)[:2], "text": t.plain_text() if t.dxftype() == "MTEXT" else t.dxf.text}
               for t in msp.query("MTEXT TEXT")],
    "dimensions": [{"layer": d.dxf.layer, "type": d.dimtype, "measurement": d.dxf.get("actual_measurement", -1.0),
                    "p": list(d.dxf.defpoint2)[:2], "q": list(d.dxf.defpoint3)[:2],
                    "block": len(d.get_geometry_block()) if d.get_geometry_block() is not None else -1}
                   for d in msp.query("DIMENSION")],
}
print(json.dumps(facts))
