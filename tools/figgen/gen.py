#!/usr/bin/env python3
# Generates the figure templates, their sprites, the blood splash and the cry recipes:
# content/templates/figures/, content/sprites/figures/ and content/sounds/cry*.json.
# Those files are this script's output; change the figures here, never by hand.
# Regenerate from the repository root with:  python3 tools/figgen/gen.py [CONTENT_DIR]
import json, os, math, sys
ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
INK = "#12141a"
OUT_W = 0.035  # outline width

def dump(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(pretty(obj) + "\n")

def pretty(o, ind=0):
    # compact JSON: short lists/objects on one line
    s = json.dumps(o, separators=(', ', ': '))
    if len(s) + 2 * ind <= 118 or not isinstance(o, (dict, list)):
        return s
    pad = '  ' * (ind + 1)
    if isinstance(o, dict):
        items = [pad + json.dumps(k) + ': ' + pretty(v, ind + 1) for k, v in o.items()]
        return '{\n' + ',\n'.join(items) + '\n' + '  ' * ind + '}'
    items = [pad + pretty(v, ind + 1) for v in o]
    return '[\n' + ',\n'.join(items) + '\n' + '  ' * ind + ']'

def r(x): return round(x, 4)
def P(*pts): return [[r(x), r(y)] for x, y in pts]

# ---- standard geometry (scale 1); every look is drawn in it, parts are scaled ----
STD = dict(shin=0.7, thigh=0.7, hipH=0.26, hipW=0.42, torsoH=0.8, torsoW=0.42, headR=0.3,
           arm=0.6, fore=0.56, limbW=0.16, armW=0.14)

def cap(a, b, rad, fill, outline=True):
    s = {"kind": "capsule", "points": P(a, b), "radius": r(rad), "fill": fill}
    if outline: s.update(outline=INK, outlineWidth=OUT_W)
    return s
def poly(pts, fill, outline=True):
    s = {"kind": "polygon", "points": P(*pts), "fill": fill}
    if outline: s.update(outline=INK, outlineWidth=OUT_W)
    return s
def circ(c, rad, fill, outline=True):
    s = {"kind": "circle", "center": P(c)[0], "radius": r(rad), "fill": fill}
    if outline: s.update(outline=INK, outlineWidth=OUT_W)
    return s
def line(pts, w, fill, cap_="round"):
    return {"kind": "line", "points": P(*pts), "width": r(w), "fill": fill, "cap": cap_}

def rrect(w, h, rad, n=3):
    # a rounded rectangle as a convex polygon, centred
    pts = []
    for cx, cy, a0 in ((w/2-rad, h/2-rad, 0), (-w/2+rad, h/2-rad, 90), (-w/2+rad, -h/2+rad, 180), (w/2-rad, -h/2+rad, 270)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return pts

# ---- looks ----
# skin, shirt, shirtDark, pants, shoes, hair style, extras
LOOKS = {
  "stick1": dict(skin="#f1c9a5", shirt="#3f8cff", shirt2="#2a64c0", pants="#2b3446", shoes="#5a3a22",
                 hair="#5b3a1e", hairStyle="short", extra="stripe", mouth="smile"),
  "stick2": dict(skin="#c98e66", shirt="#48c46d", shirt2="#2f8b4b", pants="#6d7480", shoes="#20242c",
                 hair="#1c1c1c", hairStyle="cap", capColor="#e8484f", extra="hood", mouth="flat"),
  "stick3": dict(skin="#f6d2b5", shirt="#f58a2a", shirt2="#c0621a", pants="#6b4a2e", shoes="#2a2018",
                 hair="#b8562a", hairStyle="beard", extra="overalls", mouth="smile"),
  "stick4": dict(skin="#8d5a3b", shirt="#e8484f", shirt2="#a82a30", pants="#1d1f26", shoes="#111111",
                 hair="#1a1a1a", hairStyle="mohawk", extra="plaid", mouth="grin"),
  "stick5": dict(skin="#ffdcc0", shirt="#f6c945", shirt2="#c99a1e", pants="#3f8cff", shoes="#e8484f",
                 hair="#e0b040", hairStyle="pigtails", extra="star", mouth="smile", shorts=True),
  "stick6": dict(skin="#e7b894", shirt="#262a33", shirt2="#161920", pants="#262a33", shoes="#0c0c0c",
                 hair="#7a7a7a", hairStyle="side", extra="suit", mouth="flat", glasses=True),
  "zombie1": dict(skin="#8fbf6a", shirt="#5a7fa8", shirt2="#3d5a7a", pants="#4a4238", shoes="#2e2a24",
                  hair="#2f3a22", hairStyle="messy", extra="torn", mouth="zombie", zombie=True),
  "zombie2": dict(skin="#9aa88a", shirt="#7a5a3a", shirt2="#553d26", pants="#3e4a3a", shoes="#2a2a22",
                  hair="#3a3a30", hairStyle="bald", extra="rags", mouth="zombie", zombie=True),
  "zombie3": dict(skin="#a58fb8", shirt="#3a3442", shirt2="#262230", pants="#2e2a36", shoes="#1a1820",
                  hair="#d8d0c0", hairStyle="messy", extra="ribs", mouth="zombie", zombie=True),
}

def head_sprite(L):
    R = STD["headR"]
    sh = [circ((0, 0), R, L["skin"])]
    hs, hc = L["hairStyle"], L["hair"]
    if hs == "short":
        sh.append(poly([(-R*0.95, 0.06), (-R*0.8, R*0.62), (-R*0.3, R*0.98), (R*0.35, R*0.97), (R*0.85, R*0.55), (R*0.97, 0.05), (R*0.55, R*0.45), (-R*0.5, R*0.5)], hc))
    elif hs == "cap":
        sh.append(poly([(-R*0.98, R*0.2), (-R*0.7, R*0.78), (0, R*1.02), (R*0.7, R*0.78), (R*0.98, R*0.2)], L["capColor"]))
        sh.append(poly([(R*0.3, R*0.22), (R*1.45, R*0.16), (R*1.4, R*0.32), (R*0.3, R*0.4)], L["capColor"]))
    elif hs == "beard":
        sh.append(poly([(-R*0.9, R*0.35), (-R*0.5, R*0.9), (R*0.5, R*0.9), (R*0.9, R*0.35), (0, R*0.62)], hc))
        sh.append(poly([(-R*0.97, -R*0.2), (-R*0.6, -R*0.3), (0, -R*0.22), (R*0.6, -R*0.3), (R*0.97, -R*0.2), (R*0.62, -R*0.85), (0, -R*1.1), (-R*0.62, -R*0.85)], hc))
    elif hs == "mohawk":
        sh.append(poly([(-R*0.22, R*0.8), (-R*0.12, R*1.45), (R*0.12, R*1.45), (R*0.22, R*0.8)], hc))
    elif hs == "pigtails":
        sh.append(poly([(-R*0.95, R*0.1), (-R*0.75, R*0.7), (0, R*1.0), (R*0.75, R*0.7), (R*0.95, R*0.1), (0, R*0.55)], hc))
        sh.append(circ((-R*1.15, R*0.25), R*0.3, hc))
        sh.append(circ((R*1.15, R*0.25), R*0.3, hc))
    elif hs == "side":
        sh.append(poly([(-R*0.97, 0.0), (-R*0.85, R*0.6), (-R*0.2, R*1.0), (R*0.6, R*0.85), (R*0.97, R*0.2), (R*0.2, R*0.6)], hc))
    elif hs == "messy":
        sh.append(poly([(-R*0.95, R*0.2), (-R*1.05, R*0.6), (-R*0.55, R*0.75), (-R*0.5, R*1.1), (0, R*0.85), (R*0.4, R*1.1), (R*0.55, R*0.7), (R*1.05, R*0.62), (R*0.95, R*0.2)][::1], hc) if False else
                  poly([(-R*0.95, R*0.2), (-R*0.6, R*0.85), (0, R*1.02), (R*0.6, R*0.85), (R*0.95, R*0.2), (0, R*0.55)], hc))
        sh.append(line([(-R*0.4, R*0.95), (-R*0.55, R*1.2)], 0.04, hc))
        sh.append(line([(R*0.1, R*1.0), (R*0.2, R*1.25)], 0.04, hc))
    # eyes
    if L.get("zombie"):
        sh.append(circ((-R*0.35, R*0.08), R*0.2, "#f2ead8"))
        sh.append(circ((-R*0.35, R*0.05), R*0.08, "#c81e24", outline=False))
        sh.append(line([(R*0.18, R*0.18), (R*0.52, R*0.0)], 0.035, INK))
        sh.append(line([(R*0.18, R*0.0), (R*0.52, R*0.18)], 0.035, INK))
    else:
        for x in (-R*0.35, R*0.35):
            sh.append(circ((x, R*0.1), R*0.1, INK, outline=False))
            sh.append(circ((x + R*0.03, R*0.14), R*0.035, "#ffffff", outline=False))
    if L.get("glasses"):
        for x in (-R*0.35, R*0.35):
            sh.append({"kind": "circle", "center": P((x, R*0.1))[0], "radius": r(R*0.24), "outline": INK, "outlineWidth": 0.03})
        sh.append(line([(-R*0.11, R*0.12), (R*0.11, R*0.12)], 0.03, INK))
    m = L["mouth"]
    if m == "smile":
        sh.append(line([(-R*0.3, -R*0.35), (-R*0.1, -R*0.48), (R*0.1, -R*0.48), (R*0.3, -R*0.35)], 0.035, INK))
    elif m == "flat":
        sh.append(line([(-R*0.22, -R*0.42), (R*0.22, -R*0.42)], 0.035, INK))
    elif m == "grin":
        sh.append(poly([(-R*0.35, -R*0.3), (R*0.35, -R*0.3), (R*0.2, -R*0.55), (-R*0.2, -R*0.55)], "#ffffff"))
    elif m == "zombie":
        sh.append(poly([(-R*0.4, -R*0.32), (R*0.35, -R*0.38), (R*0.25, -R*0.6), (-R*0.3, -R*0.58)], "#3a0d10"))
        for x in (-R*0.22, 0, R*0.18):
            sh.append(line([(x, -R*0.34), (x, -R*0.45)], 0.03, "#f2ead8", "butt"))
        sh.append(line([(R*0.45, R*0.55), (R*0.75, R*0.35), (R*0.65, R*0.2)], 0.025, "#5a2020"))
    return {"shapes": sh}

def torso_sprite(L):
    w, h = STD["torsoW"], STD["torsoH"]
    sh = [poly([(-w/2 - 0.03, h/2 - 0.02), (w/2 + 0.03, h/2 - 0.02), (w/2 + 0.01, h/2 - 0.14), (w/2 - 0.01, -h/2), (-w/2 + 0.01, -h/2), (-w/2 - 0.01, h/2 - 0.14)], L["shirt"])]
    sh.append(poly([(-0.07, h/2 - 0.02), (0.07, h/2 - 0.02), (0, h/2 - 0.12)], L["skin"], outline=False))
    e = L["extra"]
    if e == "stripe":
        sh.append(poly([(-w/2 + 0.02, 0.04), (w/2 - 0.02, 0.04), (w/2 - 0.02, -0.06), (-w/2 + 0.02, -0.06)], "#f2ead8", outline=False))
    elif e == "hood":
        sh.append(poly([(-0.12, h/2 - 0.02), (0.12, h/2 - 0.02), (0.16, h/2 + 0.06), (-0.16, h/2 + 0.06)], L["shirt2"]))
        sh.append(poly([(-0.13, -0.12), (0.13, -0.12), (0.13, -0.26), (-0.13, -0.26)], L["shirt2"], outline=False))
        sh.append(line([(-0.04, h/2 - 0.1), (-0.04, h/2 - 0.26)], 0.02, "#f2ead8"))
        sh.append(line([(0.04, h/2 - 0.1), (0.04, h/2 - 0.26)], 0.02, "#f2ead8"))
    elif e == "overalls":
        sh.append(poly([(-0.15, 0.12), (0.15, 0.12), (w/2 - 0.01, -h/2), (-w/2 + 0.01, -h/2)], L["pants"]))
        sh.append(line([(-0.12, 0.12), (-0.15, h/2 - 0.03)], 0.04, L["pants"], "butt"))
        sh.append(line([(0.12, 0.12), (0.15, h/2 - 0.03)], 0.04, L["pants"], "butt"))
        sh.append(circ((-0.1, 0.06), 0.025, "#f6c945", outline=False))
        sh.append(circ((0.1, 0.06), 0.025, "#f6c945", outline=False))
    elif e == "plaid":
        for y in (0.22, 0.02, -0.18):
            sh.append(line([(-w/2 + 0.02, y), (w/2 - 0.02, y)], 0.035, L["shirt2"], "butt"))
        for x in (-0.1, 0.1):
            sh.append(line([(x, h/2 - 0.06), (x, -h/2 + 0.03)], 0.035, L["shirt2"], "butt"))
    elif e == "star":
        pts = []
        for i in range(10):
            a = math.radians(90 + 36 * i); rr = 0.11 if i % 2 == 0 else 0.045
            pts.append((rr * math.cos(a), 0.02 + rr * math.sin(a)))
        sh.append({"kind": "polygon", "points": P(*pts), "fill": "#f2ead8"})
    elif e == "suit":
        sh.append(poly([(-0.09, h/2 - 0.02), (0.09, h/2 - 0.02), (0, -0.05)], "#f2ead8", outline=False))
        sh.append(poly([(-0.025, h/2 - 0.06), (0.025, h/2 - 0.06), (0.04, -0.0), (0, 0.05 - 0.09), (-0.04, 0.0)], "#c81e24"))
        sh.append(line([(-0.09, h/2 - 0.02), (0.0, -0.08), (0.09, h/2 - 0.02)], 0.025, INK))
        sh.append(circ((0, -0.2), 0.02, "#8a8f99", outline=False))
    elif e == "torn":
        sh.append(poly([(-w/2 + 0.01, -h/2), (-0.08, -h/2 + 0.12), (0.0, -h/2)], L["skin"], outline=False))
        sh.append(poly([(0.02, -h/2), (0.08, -h/2 + 0.1), (w/2 - 0.01, -h/2)], L["skin"], outline=False))
        sh.append(line([(-0.1, 0.15), (0.05, 0.05)], 0.03, "#7a1a1a"))
        sh.append(line([(0.05, 0.2), (0.12, 0.1)], 0.03, "#7a1a1a"))
    elif e == "rags":
        sh.append(poly([(-0.18, 0.25), (-0.05, 0.1), (-0.15, 0.0)], L["skin"], outline=False))
        sh.append(line([(-w/2 + 0.03, -0.1), (w/2 - 0.03, -0.2)], 0.04, L["shirt2"], "butt"))
    elif e == "ribs":
        sh.append(line([(0, h/2 - 0.12), (0, -0.12)], 0.035, "#e6dcc8", "butt"))
        for y in (0.22, 0.12, 0.02):
            sh.append(line([(-0.14, y - 0.03), (0, y), (0.14, y - 0.03)], 0.03, "#e6dcc8"))
    return {"shapes": sh}

def hip_sprite(L):
    w, h = STD["hipW"], STD["hipH"]
    sh = [poly(rrect(w - 0.02, h, 0.06), L["pants"])]
    sh.append(line([(-w/2 + 0.03, h/2 - 0.05), (w/2 - 0.03, h/2 - 0.05)], 0.04, "#1a1a1a" if L["pants"] != "#1d1f26" else "#5a5f6a", "butt"))
    return {"shapes": sh}

def limb(length, width, fill, bottom=None):
    half = length / 2 - width / 2
    return cap((0, half), (0, -half), width / 2, fill)

def thigh_sprite(L):
    return {"shapes": [limb(STD["thigh"], STD["limbW"], L["pants"])]}

def shin_sprite(L):
    n = STD["shin"]; w = STD["limbW"]; half = n / 2 - w / 2
    sh = []
    if L.get("shorts"):
        sh.append(cap((0, half), (0, -half), w / 2 * 0.85, L["skin"]))
        sh.append(poly([(-w/2, n/2), (w/2, n/2), (w/2, n/2 - 0.12), (-w/2, n/2 - 0.12)], L["pants"]))
    else:
        sh.append(cap((0, half), (0, -half), w / 2, L["pants"]))
    sh.append(cap((-0.03, -n/2 + 0.06), (0.09, -n/2 + 0.06), 0.065, L["shoes"]))
    return {"shapes": sh}

def arm_sprite(L):
    return {"shapes": [limb(STD["arm"], STD["armW"], L["shirt"])]}

def fore_sprite(L):
    n = STD["fore"]; w = STD["armW"] * 0.9; half = n / 2 - w / 2
    return {"shapes": [cap((0, half), (0, -half + 0.03), w / 2, L["skin"]), circ((0, -n/2 + 0.05), 0.075, L["skin"])]}

PARTS = ["head", "body", "hip", "armL", "foreL", "armR", "foreR", "thighL", "shinL", "thighR", "shinR"]
SPRITES = dict(head=head_sprite, body=torso_sprite, hip=hip_sprite, armL=arm_sprite, armR=arm_sprite,
               foreL=fore_sprite, foreR=fore_sprite, thighL=thigh_sprite, thighR=thigh_sprite,
               shinL=shin_sprite, shinR=shin_sprite)
SPRITE_OF = dict(head="head", body="body", hip="hip", armL="arm", armR="arm", foreL="fore", foreR="fore",
                 thighL="thigh", thighR="thigh", shinL="shin", shinR="shin")

# ---- builds: size and proportions of each kind ----
# L legs, A arms, T limb thickness, tw torso width, th torso height, H head, m mass factor
BUILDS = {
  "Stick":  dict(look="stick1", L=1.0, A=1.0, T=1.0, tw=1.0, th=1.0, H=1.0, m=1.0),
  "Stick2": dict(look="stick2", L=1.18, A=1.12, T=0.85, tw=0.85, th=1.1, H=0.92, m=0.95),
  "Stick3": dict(look="stick3", L=0.8, A=0.9, T=1.25, tw=1.3, th=0.92, H=1.08, m=1.1),
  "Stick4": dict(look="stick4", L=1.08, A=1.06, T=1.45, tw=1.55, th=1.12, H=1.15, m=1.6),
  "Stick5": dict(look="stick5", L=0.68, A=0.72, T=0.85, tw=0.82, th=0.72, H=1.0, m=0.55),
  "Stick6": dict(look="stick6", L=1.08, A=1.04, T=0.95, tw=1.0, th=1.05, H=0.95, m=1.0),
  "zombie1": dict(look="zombie1", L=1.0, A=1.0, T=1.0, tw=1.0, th=1.0, H=1.0, m=1.0),
  "zombie2": dict(look="zombie2", L=1.0, A=1.0, T=1.0, tw=1.0, th=1.0, H=1.0, m=1.0),
  "zombie3": dict(look="zombie3", L=1.0, A=1.0, T=1.0, tw=1.0, th=1.0, H=1.0, m=1.0),
}
MASS = dict(head=0.5, body=1.2, hip=0.6, arm=0.3, fore=0.25, thigh=0.5, shin=0.45)

# physics tuning
# Damping is what lets a limp heap stop within a few seconds instead of rocking on; the
# standing pose is held by the motors and does not feel it.
# Break forces (times the kind's mass factor) sit above the worst a pointer does: a figure
# shaken by a shin at 100 units/s, reversing at once, loads its knee to about 19,000 (by a
# hand or the torso under 9,000), while a limp figure flung into a wall at 100 units/s
# loads a joint to about 3,500 and a barrel blast at 2.5 units far less. So a limb comes
# off under a pull no hand can give, or a blast at point-blank range.
TUNE = dict(motorTorque=dict(head=80.0, hip=400.0, thigh=400.0, shin=400.0), linearDrag=0.5, angularDrag=3.0, jointFriction=1.5,
            friction=0.7, footFriction=0.3, breakArm=21000.0, breakLeg=21000.0)

def layout(B):
    L, A, T, tw, th, H = B["L"], B["A"], B["T"], B["tw"], B["th"], B["H"]
    shin, thigh = STD["shin"] * L, STD["thigh"] * L
    hipH, torsoH, headR = STD["hipH"], STD["torsoH"] * th, STD["headR"] * H
    arm, fore = STD["arm"] * A, STD["fore"] * A
    legX = 0.11 * tw
    knee = shin
    hipJ = shin + thigh - 0.04
    hipC = hipJ + hipH / 2 - 0.04
    waist = hipC + hipH / 2 - 0.04
    torsoC = waist + torsoH / 2 - 0.03
    neck = torsoC + torsoH / 2 - 0.03
    headC = neck + headR - 0.05
    shoulderY = torsoC + torsoH / 2 - 0.1
    shoulderX = STD["torsoW"] * tw / 2 + 0.02 * T
    armC = shoulderY - arm / 2 + STD["armW"] * T / 2
    elbow = shoulderY - arm + STD["armW"] * T * 0.5 + 0.03
    foreC = elbow - fore / 2 + 0.04
    return dict(
        head=dict(pos=(0, headC), scale=(H, H), joint=("body", (0, neck))),
        body=dict(pos=(0, torsoC), scale=(tw, th), joint=None),
        hip=dict(pos=(0, hipC), scale=(tw, 1.0), joint=("body", (0, waist))),
        armL=dict(pos=(-shoulderX, armC), scale=(T, A), joint=("body", (-shoulderX, shoulderY))),
        foreL=dict(pos=(-shoulderX, foreC), scale=(T, A), joint=("armL", (-shoulderX, elbow))),
        armR=dict(pos=(shoulderX, armC), scale=(T, A), joint=("body", (shoulderX, shoulderY))),
        foreR=dict(pos=(shoulderX, foreC), scale=(T, A), joint=("armR", (shoulderX, elbow))),
        thighL=dict(pos=(-legX, shin + thigh / 2 - 0.02), scale=(T, L), joint=("hip", (-legX, hipJ))),
        shinL=dict(pos=(-legX, shin / 2), scale=(T, L), joint=("thighL", (-legX, knee))),
        thighR=dict(pos=(legX, shin + thigh / 2 - 0.02), scale=(T, L), joint=("hip", (legX, hipJ))),
        shinR=dict(pos=(legX, shin / 2), scale=(T, L), joint=("thighR", (legX, knee))),
    ), headC + headR

OBJ_NAME = dict(head="Head", body="Body", hip="Hip", armL="ArmL", foreL="ForearmL", armR="ArmR", foreR="ForearmR",
                thighL="ThighL", shinL="ShinL", thighR="ThighR", shinR="ShinR")
TAG = dict(head="glava", body="telo1")
ORDER = dict(armR=1, foreR=1, thighR=2, shinR=2, hip=3, thighL=4, shinL=4, body=5, head=7, armL=8, foreL=8)
# The limp figure bends as one body seen from the side: knees back, thighs and forearms
# forward, on both sides alike. Waist, hips and knees bend only so far that no pose
# balances on its own (sitting upright, kneeling on the heels): a figure that goes limp
# folds and topples into a heap that lies still, instead of teetering for seconds.
LIMITS = dict(head=(-45, 45), hip=(-30, 30), armL=(-170, 170), armR=(-170, 170), foreL=(-140, 0), foreR=(-140, 0),
              thighL=(-50, 15), thighR=(-50, 15), shinL=(-5, 60), shinR=(-5, 60))
MOTOR = {"head", "hip", "thighL", "shinL", "thighR", "shinR"}
FROZEN = {"thighL", "shinL", "thighR", "shinR"}
BREAK = dict(armL="breakArm", foreL="breakArm", armR="breakArm", foreR="breakArm", shinL="breakLeg", shinR="breakLeg")

def collider(part):
    k = SPRITE_OF[part]
    fr = TUNE["footFriction"] if k == "shin" else TUNE["friction"]
    if k == "head": return {"type": "CircleCollider", "fields": {"radius": STD["headR"], "friction": fr}}
    if k == "body": return {"type": "BoxCollider", "fields": {"size": [STD["torsoW"], STD["torsoH"]], "friction": fr}}
    if k == "hip": return {"type": "BoxCollider", "fields": {"size": [STD["hipW"] - 0.02, STD["hipH"]], "friction": fr}}
    length = STD[{"arm": "arm", "fore": "fore", "thigh": "thigh", "shin": "shin"}[k]]
    width = STD["armW"] if k in ("arm", "fore") else STD["limbW"]
    return {"type": "CapsuleCollider", "fields": {"size": [width, length], "friction": fr}}

def figure(name, B, myId):
    lay, top = layout(B)
    look = B["look"]
    children = []
    for part in PARTS:
        d = lay[part]
        k = SPRITE_OF[part]
        comps = [
            {"type": "RigidBody", "fields": {"mass": r(MASS[k] * B["m"]), "freezeRotation": part in FROZEN,
                                             "linearDrag": TUNE["linearDrag"], "angularDrag": TUNE["angularDrag"]}},
            collider(part),
            {"type": "SpriteRenderer", "fields": {"sprite": f"{look}_{k}", "sortingLayer": "figures", "order": ORDER[part]}},
            # every part can be grabbed; throwing any part into the bin takes the whole figure
            {"type": "stickPress", "fields": {"father": "/", "destroyFather": True}},
        ]
        if d["joint"]:
            other, at = d["joint"]
            sx, sy = d["scale"]
            local = ((at[0] - d["pos"][0]) / sx, (at[1] - d["pos"][1]) / sy)
            lo, hi = LIMITS[part]
            j = {"connectedBody": OBJ_NAME[other], "anchor": P(local)[0], "useLimits": True,
                 "lowerAngle": lo, "upperAngle": hi}
            if part in MOTOR:
                j.update(useMotor=True, motorSpeed=0, maxMotorTorque=r(TUNE["motorTorque"][k] * B["m"] * B["th"]))
            else:
                # a weak motor at rest is the joint's friction: limp arms settle instead of swinging on
                j.update(useMotor=True, motorSpeed=0, maxMotorTorque=r(TUNE["jointFriction"] * B["m"]))
            if part in BREAK:
                j["breakForce"] = r(TUNE[BREAK[part]] * B["m"])
            comps.append({"type": "HingeJoint", "fields": j})
            if part in BREAK:
                comps.append({"type": "JointBrokeDetect"})
        obj = {"name": OBJ_NAME[part], "tag": TAG.get(part, "stick"),
               "transform": {"position": P(d["pos"])[0], "scale": [r(d["scale"][0]), r(d["scale"][1])]},
               "components": comps}
        if part == "head":
            # child 1 of the head is the worn hat, shown by the hat item
            obj["children"] = [
                {"name": "HatPoint", "transform": {"position": [0, r(STD["headR"] * 0.9)]}},
                {"name": "Hat", "active": False, "transform": {"position": [0, r(STD["headR"] * 0.95)]},
                 "components": [{"type": "SpriteRenderer", "fields": {"sprite": "figure_hat", "sortingLayer": "figures", "order": 9}}]},
            ]
        if part == "body":
            th = B["th"]
            barY = (top + 0.22 - d["pos"][1]) / d["scale"][1]
            obj["children"] = [{"name": "HealthBar", "transform": {"position": [r(-0.4375 / d["scale"][0]), r(barY)],
                                                                  "scale": [1.75, 1]},
                                "components": [{"type": "SpriteRenderer", "fields": {"sprite": "health_bar", "sortingLayer": "effects", "order": 1}}]}]
        children.append(obj)
    root = {"name": name, "tag": "stick",
            "components": [
                {"type": "stick", "fields": {"childrens": [OBJ_NAME[p] for p in PARTS], "healthBar": "Body/HealthBar", "myId": myId}},
                {"type": "AudioSource"}],
            "children": children}
    return root

# A splash is a root that only counts down and droplets below it, so that each droplet's
# random scale (0.2 to 0.5) is its whole size: read at the default zoom a drop is 4 to 11
# pixels across. The push of up to 150 on each axis for one step would fire a light drop
# across the room; at this mass it leaves at up to 5 units/s, and with the drag it falls
# and settles within a few units of the wound.
DROP = dict(count=8, mass=0.6, drag=1.0, radius=0.2)

def blood_template():
    drops = []
    import random
    rnd = random.Random(3)
    for i in range(DROP["count"]):
        drops.append({"name": f"Drop{i+1}", "transform": {"position": [r(rnd.uniform(-0.15, 0.15)), r(rnd.uniform(-0.1, 0.15))]},
                      "components": [{"type": "RigidBody", "fields": {"mass": DROP["mass"], "linearDrag": DROP["drag"]}},
                                     {"type": "CircleCollider", "fields": {"radius": DROP["radius"], "friction": 0.9}},
                                     {"type": "SpriteRenderer", "fields": {"sprite": "blood_drop", "sortingLayer": "effects"}}]})
    return {"name": "blood", "layer": 2, "components": [{"type": "blood"}], "children": drops}

def main():
    for look in LOOKS:
        for k in ("head", "body", "hip", "arm", "fore", "thigh", "shin"):
            fn = {"head": head_sprite, "body": torso_sprite, "hip": hip_sprite, "arm": arm_sprite, "fore": fore_sprite,
                  "thigh": thigh_sprite, "shin": shin_sprite}[k]
            dump(f"{ROOT}/sprites/figures/{look}_{k}.json", fn(LOOKS[look]))
    dump(f"{ROOT}/sprites/figures/health_bar.json", {"shapes": [
        poly([(0, -0.055), (0.5, -0.055), (0.5, 0.055), (0, 0.055)], "#48c46d"),
        line([(0.02, 0.025), (0.48, 0.025)], 0.025, "#8fe6a8", "butt")]})
    dump(f"{ROOT}/sprites/figures/figure_hat.json", {"shapes": [
        poly([(-0.42, 0.0), (0.42, 0.0), (0.42, 0.07), (-0.42, 0.07)], "#1d1f26"),
        poly([(-0.24, 0.06), (0.24, 0.06), (0.22, 0.46), (-0.22, 0.46)], "#1d1f26"),
        poly([(-0.235, 0.1), (0.235, 0.1), (0.233, 0.17), (-0.233, 0.17)], "#e8484f", outline=False)]})
    # a bright red with a dark rim reads on the light room, the brick wall and the night sky alike
    dump(f"{ROOT}/sprites/figures/blood_drop.json", {"shapes": [
        circ((0, 0), DROP["radius"], "#6e0610", outline=False), circ((0, 0), DROP["radius"] * 0.8, "#d4101e", outline=False),
        circ((-DROP["radius"] * 0.3, DROP["radius"] * 0.3), DROP["radius"] * 0.3, "#ff5a5f", outline=False)]})
    for i, name in enumerate(["Stick", "Stick2", "Stick3", "Stick4", "Stick5", "Stick6"]):
        dump(f"{ROOT}/templates/figures/{name}.json", figure(name, BUILDS[name], i))
    for name in ("zombie1", "zombie2", "zombie3"):
        t = figure(name, BUILDS[name], 0)
        dump(f"{ROOT}/templates/figures/{name}.json", t)
    dump(f"{ROOT}/templates/figures/blood.json", blood_template())

def cries():
    # A short shout: a buzzy voice (saw) through two formant bands, falling in pitch.
    def voice(name, f0, f1, dur, vowel, seed):
        layers = []
        for fc, q, g in vowel:
            layers.append({"source": "saw", "freq": f0, "freqEnd": f1, "sweep": "exp", "duration": dur, "gain": g,
                           "vibrato": {"rate": 7, "depth": 0.025},
                           "envelope": {"kind": "adsr", "attack": 0.015, "decay": 0.08, "sustain": 0.7, "release": 0.12},
                           "filters": [{"kind": "bandpass", "cutoff": fc, "cutoffEnd": fc * 0.85, "q": q}]})
        layers.append({"source": "pink", "duration": 0.06, "gain": 0.25, "envelope": {"kind": "decay", "time": 0.02},
                       "filters": [{"kind": "highpass", "cutoff": 1500}]})
        return {"name": name, "duration": round(dur + 0.05, 3), "peak": 0.8, "drive": 0.6, "seed": seed, "layers": layers}
    dump(f"{ROOT}/sounds/cry1.json", voice("cry1", 330, 190, 0.55, [(750, 4, 1.0), (1150, 5, 0.6), (2600, 6, 0.25)], 11))
    dump(f"{ROOT}/sounds/cry2.json", voice("cry2", 420, 260, 0.42, [(500, 4, 1.0), (1800, 5, 0.55), (2800, 6, 0.25)], 12))
    dump(f"{ROOT}/sounds/cry3.json", voice("cry3", 260, 150, 0.7, [(650, 4, 1.0), (1000, 5, 0.7), (2500, 6, 0.2)], 13))

main()
cries()
