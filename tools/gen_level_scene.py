# Writes the level scene prefabs (content/prefabs/scene/) and the demo scene that shows them.
# Run from anywhere: python3 tools/gen_level_scene.py [--out DIR]
import json, os
from generated import CONTENT as ROOT, stamped  # noqa: E402
def out(rel):
    p = os.path.join(ROOT, rel); os.makedirs(os.path.dirname(p), exist_ok=True); return p
BALL=8; CHECKED=9
def tf(pos, rot=0, scale=None):
    t={"position":list(pos)}
    if rot: t["rotation"]=rot
    if scale: t["scale"]=list(scale)
    return t
def solid(name,pos,size,rot=0,color="#8a5a2b",sprite="sprites/floor"):
    return {"name":name,"transform":tf(pos,rot),"components":[
        {"type":"SpriteRenderer","sprite":sprite,"size":list(size),"drawMode":"Sliced","color":color,"sortingOrder":2},
        {"type":"BoxCollider2D","size":list(size),"friction":0.3}]}
def trigger(name,pos,size,comps,color=None,children=None,rot=0):
    o={"name":name,"transform":tf(pos,rot),"components":[]}
    if color: o["components"].append({"type":"SpriteRenderer","sprite":"sprites/panel","size":list(size),"drawMode":"Sliced","color":color,"sortingOrder":1})
    o["components"].append({"type":"BoxCollider2D","size":list(size),"isTrigger":True})
    o["components"]+=comps
    if children: o["children"]=children
    return o
E="scene/events/"; V="scene/variables/"
# The scene's level-facing assets are the level's and the board's own: points, target, countdown
# set-up, result events, the cleared-piece and block-check events.
SHARED={V+"level_point_count":"level/stats/level_point",V+"level_target_point":"level/stats/total_item",
        V+"spawn_max_item":"level/stats/max_item",E+"level_setup_time":"level/events/set_up_time",
        E+"level_finish":"level/events/level_finish",E+"level_continue":"level/events/level_play_continue",
        E+"level_lose_finish":"level/events/level_lose_finish",E+"next_level_data":"level/events/next_level_data",
        E+"level_win":"level/events/level_win",E+"level_lose":"level/events/level_lose",
        E+"time_countdown_update":"level/events/time_count_down_update",
        E+"bomb_start_use":"events/board/booster_bomb_start",E+"bomb_use_complete":"events/board/booster_bomb_complete",
        E+"piece_clearable":"events/board/piece_clearable",E+"block_check":"events/board/check_block"}
# The win and lose events carry their record: their listeners are the typed ones.
TYPED={"level/events/level_win":"LevelWinEventListener","level/events/level_lose":"LevelLoseEventListener"}
def shared(o):
    if isinstance(o,dict):
        o={k:shared(v) for k,v in o.items()}
        if o.get("type")=="GameEventListener" and o.get("_event") in TYPED: o["type"]=TYPED[o["_event"]]
        return o
    if isinstance(o,list): return [shared(v) for v in o]
    return SHARED.get(o,o) if isinstance(o,str) else o
# The frame around the board: the prefab is laid out for the reference board; each level moves
# the same parts for its own board (tools/levels/_frame.py).
import sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levels._frame import parts, SCENE_TOP
F=parts(7,6)
def at(name): return F[name][0]
def size(name): return F[name][1]
# A streamed object is 32 px across (16 px in the 540 x 960 window); it falls a little faster
# than plain gravity, so an opened cell empties before the refill closes it.
R=15
ball={"name":"Ball","active":False,"layer":BALL,"components":[
    {"type":"Rigidbody2D","bodyType":"Dynamic","gravityScale":2.5,"angularDamping":0.2},
    {"type":"CircleCollider2D","radius":R,"friction":0.1,"restitution":0.05,"density":1},
    {"type":"SpriteRenderer","sprite":"sprites/ball","size":[2*R+2,2*R+2],"sortingOrder":5},
    {"type":"ObjectSpawn","rig":"Templates/Ball","model":"Templates/Ball","force":60,"onReturnRequest":E+"return_request"}]}
gem=json.loads(json.dumps(ball)); gem["name"]="Gem"
gem["components"][2]={"type":"SpriteRenderer","sprite":"sprites/gem","size":[2*R+2,2*R+2],"sortingOrder":5}
gem["components"][3]["rig"]="Templates/Gem"; gem["components"][3]["model"]="Templates/Gem"
spark={"name":"Spark","active":False,"components":[{"type":"SpriteRenderer","sprite":"sprites/star","size":[44,44],"color":"#fff3a0","sortingOrder":6},{"type":"EffectAutoReturn","lifetime":0.4}]}
def box(name, comps, color=None, children=None):
    (x,y),sz=F[name]
    o={"name":name,"transform":tf((x,y)),"components":[]}
    if color: o["components"].append({"type":"SpriteRenderer","sprite":"sprites/panel","size":list(sz),"drawMode":"Sliced","color":color,"sortingOrder":1})
    o["components"].append({"type":"BoxCollider2D","size":list(sz),"isTrigger":True})
    o["components"]+=comps
    if children: o["children"]=children
    return o
def wall(name):
    return solid(name,at(name),size(name))
root={"name":"LevelScene","components":[
    # A landed brick that objects still fill stands on "BoardOpen", which they pass through.
    {"type":"SceneLayers","layers":["Default","","","","","","","","Ball","Checked","Highlight","BoardOpen"],
     "ignoreCollision":["Ball/BoardOpen","Checked/BoardOpen"],
     # the stream is small and slow beside bricks thicker than a step's travel: no sweep needed
     "continuousPhysics":False}],
 "children":[
  {"name":"Templates","active":False,"children":[ball,gem,spark]},
  {"name":"Backdrop","transform":tf(at("Backdrop")),"components":[{"type":"SpriteRenderer","sprite":"sprites/panel","size":list(size("Backdrop")),"drawMode":"Sliced","color":"#3b4a8f","sortingOrder":0}]},
  {"name":"Pool","components":[{"type":"SpawnManager","prewarmCount":150,"onRentRequest":E+"rent_request","onRentResponse":E+"rent_response","onReturnRequest":E+"return_request","onReturnAllEvent":E+"return_all"}]},
  {"name":"Spawner","transform":tf(at("Spawner")),"components":[
     {"type":"Spawn","root":"Spawner/SpawnRoot","listObject":["Templates/Ball","Templates/Gem"],"countCreateOnStart":50,"countCreateMax":1000,"randMin":-20,"randMax":20,"timeCreate":0.15,
      "onCreateEvent":E+"spawn_create","onFullEvent":E+"spawn_full","onRentRequest":E+"rent_request","onRentResponse":E+"rent_response","onReturnAllEvent":E+"return_all","maxItem":V+"spawn_max_item"}],
   "children":[{"name":"SpawnRoot","components":[{"type":"SpriteRenderer","sprite":"sprites/pill","size":[110,40],"color":"#e0c36a","sortingOrder":3}]}]},
  wall("WallLeft"),
  wall("WallRight"),
  wall("Ceiling"),
  box("PortA",[{"type":"TriggerRelay"},{"type":"Port","point":"PortA","to":"PortB","triggerRelay":"PortA"}],"#45d0c8"),
  box("PortB",[{"type":"TriggerRelay"},{"type":"Port","point":"PortB/Exit","to":"PortA","triggerRelay":"PortB"}],"#c86ad0",
          [{"name":"Exit","transform":tf((0,-10))}]),
  box("Goal",[{"type":"TriggerRelay"},{"type":"Checker","triggerRelay":"Goal","targetLayer":1<<BALL,"levelPointCount":V+"level_point_count",
        "onAddLevelPoint":E+"add_level_point","effect":"Templates/Spark"}],"#f4d35e"),
  box("RockZone",[{"type":"RockZoneManager","spawn":"Spawner","statePointValue":V+"rock_zone_fill"}]),
  box("ReturnBottom",[{"type":"TriggerRelay"},{"type":"ReturnSpawnObject","triggerRelay":"ReturnBottom","targetLayer":(1<<BALL)|(1<<CHECKED)}]),
 ]}

# ---- additions to the stream scene: progress rows, upgrades, fires, chest, result wiring ----
def sprite(name,pos,spr,size,order=4,color=None,active=True,extra=None,children=None):
    c={"type":"SpriteRenderer","sprite":spr,"size":list(size),"sortingOrder":order}
    if color: c["color"]=color
    o={"name":name,"transform":tf(pos),"components":[c]+(extra or [])}
    if not active: o["active"]=False
    if children: o["children"]=children
    return o
def listener(name,event,calls):
    return {"name":name,"components":[{"type":"GameEventListener","_event":event,"_response":calls}]}
def call(target,comp,op,arg=None):
    c={"target":target,"component":comp,"operation":op}
    if arg is not None: c["argument"]=arg
    return c
root["children"][0]["children"]+= [
  {"name":"UpgradeToken","active":False,"components":[{"type":"SpriteRenderer","sprite":"sprites/star","size":[34,34],"color":"#a8ffb8","sortingOrder":8},{"type":"ElementUpgradeToken"}]},
  {"name":"PlusOne","active":False,"components":[{"type":"WorldText","text":"+1","size":40,"color":"#fff3a0","sortingOrder":31},{"type":"RisingText"}]},
]
pointRow={"name":"PointRow","transform":tf(at("PointRow")),"components":[
    {"type":"ElementPoint","pointVariable":V+"level_point_count","pointTargetVariable":V+"level_target_point","group":"PointRow/Stars","isUp":True}],
  "children":[{"name":"Stars","children":[sprite(f"Star{i}",(0,i*44),"sprites/star",(36,36),6,"#ffd84a") for i in range(10)]}]}
timeRow={"name":"TimeRow","transform":tf(at("TimeRow")),"components":[
    {"type":"ElementTime","levelSetupTime":E+"level_setup_time","onTimeCountDownUpdateEvent":E+"time_countdown_update","group":"TimeRow/Hearts","isUp":False}],
  "children":[{"name":"Hearts","children":[sprite(f"Heart{i}",(0,i*56),"sprites/heart",(44,44),6) for i in range(6)]}]}
def upgrade(name,pos):
    return {"name":name,"transform":tf(pos),"components":[
        {"type":"SpriteRenderer","sprite":"sprites/scene/chest","size":[110,82],"sortingOrder":4},
        {"type":"ElementSpritesUpgrade","max":20,"group":f"Upgrades/{name}/Progress","circle":f"Upgrades/{name}/Progress/Circle","txtPercent":f"Upgrades/{name}/Progress/Percent",
         "model":f"Upgrades/{name}","oldSprite":"sprites/scene/chest","newSprite":"sprites/scene/ring"}],
      "children":[{"name":"Progress","transform":tf((0,80)),"children":[
         {"name":"Back","components":[{"type":"SpriteRenderer","sprite":"sprites/scene/ring","size":[70,70],"color":"#30304a","sortingOrder":5}]},
         {"name":"Circle","components":[{"type":"FillSprite","sprite":"sprites/scene/ring","size":[70,70],"origin":"Bottom","fillAmount":0,"sortingOrder":6}]},
         {"name":"Percent","components":[{"type":"WorldText","text":"0%","size":22,"sortingOrder":32}]}]}]}
upgrades={"name":"Upgrades","components":[{"type":"ElementUpgradeGroup","elements":["Upgrades/UpgradeA","Upgrades/UpgradeB"],"onAddLevelPoint":E+"add_level_point",
   "token":"Templates/UpgradeToken","root":"Upgrades","timeMove":0.8}],
  "children":[upgrade("UpgradeA",at("UpgradeA")),upgrade("UpgradeB",at("UpgradeB"))]}
def fire(name,pos):
    return {"name":name,"transform":tf(pos),"components":[
        {"type":"ParticleEffect","sprite":"sprites/scene/flame","rateOverTime":24,"lifetime":0.7,"speed":110,"spread":30,"size":44,"color":"#ffcf70"},
        {"type":"FireFx","ps":f"Fires/{name}"}]}
fires={"name":"Fires","components":[{"type":"FireGroupFx","pointVariable":V+"level_point_count","pointTargetVariable":V+"level_target_point",
   "listFx":["Fires/FireA","Fires/FireB"]}],"children":[fire("FireA",at("FireA")),fire("FireB",at("FireB"))]}
chest={"name":"Chest","transform":tf(at("Chest")),"components":[
    {"type":"SpriteRenderer","sprite":"sprites/scene/chest","size":[120,90],"sortingOrder":4},
    {"type":"ChestBonus","text":"+1","root":"Chest","textTemplate":"Templates/PlusOne","onAddLevelPoint":E+"add_level_point"}]}
results={"name":"Results","children":[
    listener("OnFinish",E+"level_finish",[call("Goal","Checker","OnLevelFinish"),call("Chest","ChestBonus","OnLevelFinish"),call("Spawner","Spawn","Stop")]),
    listener("OnContinue",E+"level_continue",[call("Goal","Checker","OnLevelContinue"),call("Spawner","Spawn","Play")]),
    listener("OnLoseFinish",E+"level_lose_finish",[call("Goal","Checker","OnLevelLoseFinish"),call("TimeRow","ElementTime","OnLevelLoseFinish")]),
]}
root["children"]+= [pointRow,timeRow,upgrades,fires,chest,results]
json.dump(stamped("gen_level_scene.py", shared(root)), open(out("prefabs/scene/level_scene.json"),"w"),indent=1)

# ---- the scene camera ----
cam={"name":"SceneCamera","components":[
  {"type":"Camera","orthographicSize":768,"backgroundColor":"#243060"},
  {"type":"CameraResize","screenSizeOrigin":[1080,1920]},
  {"type":"CameraShake","onCameraShakeEvent":E+"camera_shake"}]}
json.dump(stamped("gen_level_scene.py", cam), open(out("prefabs/scene/scene_camera.json"),"w"),indent=1)

# ---- board targets: elements fed by the board's cleared pieces, lasers and result props ----
P=E+"piece_clearable"
def count_text(path,pos=(0,70)):
    return {"name":"Count","transform":tf(pos),"components":[{"type":"WorldText","text":"","size":40,"sortingOrder":33}]}
bt={"name":"BoardTargets","components":[],"children":[
  {"name":"Templates","active":False,"children":[
     {"name":"Token","components":[{"type":"SpriteRenderer","sprite":"sprites/gem","size":[30,30],"sortingOrder":9},{"type":"ElementClearableToken"}]},
     {"name":"Rock","components":[{"type":"RockBreak","model":"Templates/Rock/Model","fxBreak":"Templates/Rock/Dust"}],
      "children":[sprite("Model",(0,0),"sprites/scene/rock",(70,70),4),
                  {"name":"Dust","components":[{"type":"ParticleEffect","sprite":"sprites/scene/rock","rateOverTime":0,"burst":10,"lifetime":0.5,"speed":160,"spread":300,"size":18,"playOnAwake":False}]}]},
     {"name":"Beam","components":[{"type":"LineRenderer","width":10,"color":"#ff5a5a","sortingOrder":21},{"type":"LaserLine","nearStartPosOffset":10,"collisionMask":1}]},
     {"name":"Spark","components":[{"type":"SpriteRenderer","sprite":"sprites/star","size":[40,40],"color":"#ffb0b0","sortingOrder":22}]},
  ]},
  {"name":"Curtain","transform":tf((-300,300)),"components":[
     {"type":"Curtain","count":6,"colorType":0,"txtCount":"Curtain/Count","onPieceClearableEvent":P,"isHaveFx":True,"token":"Templates/Token","timeMove":0.6,
      "broad":"Curtain/Board","fxBreak":"Curtain/Burst","isClearBlockWhenBreak":True,"onBombStartUse":E+"bomb_start_use","onBombUseComplete":E+"bomb_use_complete",
      "onCheckBlockEvent":E+"block_check"}],
   "children":[{"name":"Board","components":[{"type":"SpriteRenderer","sprite":"sprites/scene/curtain","size":[240,200],"drawMode":"Simple","sortingOrder":3},
                  {"type":"BoxCollider2D","size":[240,200],"isTrigger":True}]},
               {"name":"Burst","components":[{"type":"ParticleEffect","sprite":"sprites/star","rateOverTime":0,"burst":16,"lifetime":0.6,"speed":220,"spread":360,"size":26,"playOnAwake":False}]},
               count_text("Curtain")]},
  {"name":"BombWall","transform":tf((0,300)),"components":[
     {"type":"BombWall","count":4,"txtCount":"BombWall/Count","onPieceClearableEvent":P,"broad":"BombWall/Board","fxBreak":"BombWall/Burst","timeDelay":0.15}],
   "children":[sprite("Board",(0,0),"sprites/box",(180,180),3,None,True,[{"type":"BoxCollider2D","size":[180,180]}]),
               {"name":"Burst","components":[{"type":"ParticleEffect","sprite":"sprites/scene/flame","rateOverTime":0,"burst":14,"lifetime":0.5,"speed":240,"spread":360,"size":30,"playOnAwake":False}]},
               count_text("BombWall")]},
  {"name":"Drill","transform":tf((300,120)),"components":[
     {"type":"Drill","count":5,"colorType":1,"txtCount":"Drill/Count","onPieceClearableEvent":P,"modelMove":"Drill/Bit","rockParent":"Drill/Rocks",
      "rockTemplate":"Templates/Rock","rockCount":3,"offset":90,"offsetEndPoint":200,"timeModelMove":1.2}],
   "children":[sprite("Bit",(0,0),"sprites/scene/drill",(60,80),7),{"name":"Rocks","transform":tf((0,90))},count_text("Drill",(-80,0))]},
  {"name":"Guns","children":[
     {"name":"GunA","transform":tf((-380,-120)),"components":[
        {"type":"SpriteRenderer","sprite":"sprites/scene/laser_gun","size":[100,66],"sortingOrder":6},
        {"type":"LineRenderer","width":8,"color":"#ff6060","sortingOrder":20},
        {"type":"LaserGun","count":3,"colorType":2,"txtCount":"Guns/GunA/Count","onPieceClearableEvent":P,"line":"Guns/GunA","firePoint":"Guns/GunA/Muzzle",
         "beamLength":300,"directionType":"LocalRight"}],
      "children":[{"name":"Muzzle","transform":tf((50,0))},count_text("Guns/GunA",(0,-60))]},
     {"name":"GunB","transform":tf((-380,-260)),"components":[
        {"type":"SpriteRenderer","sprite":"sprites/scene/laser_gun","size":[100,66],"sortingOrder":6},
        {"type":"LineRenderer","width":8,"color":"#60a0ff","sortingOrder":20},
        {"type":"LaserGun","count":4,"colorType":3,"txtCount":"Guns/GunB/Count","onPieceClearableEvent":P,"line":"Guns/GunB","firePoint":"Guns/GunB/Muzzle",
         "beamLength":300,"directionType":"WorldRight"}],
      "children":[{"name":"Muzzle","transform":tf((50,0))},count_text("Guns/GunB",(0,-60))]},
     {"name":"PointA","transform":tf((-200,-120))},{"name":"PointB","transform":tf((-200,-260))},
     sprite("Hero",(-470,-190),"sprites/egg",(60,76),7),
   ],"components":[{"type":"LaserGunManager","gunDatas":[{"gun":"Guns/GunA","point":"Guns/PointA"},{"gun":"Guns/GunB","point":"Guns/PointB"}],
      "player":"Guns/Hero","moveDuration":0.35,"moveEase":"OutQuad","autoStartOnEnable":True}]},
  {"name":"Laser","transform":tf((120,-420)),"components":[{"type":"Laser","pos1":"Laser/From","pos2":"Laser/To","endEffect":"Templates/Spark","lineTemplate":"Templates/Beam"}],
   "children":[{"name":"From","transform":tf((0,0))},{"name":"To","transform":tf((360,0))},
               sprite("Emitter",(0,0),"sprites/scene/laser_gun",(60,40),6)]},
  sprite("LaserStop",(360,-420),"sprites/box",(40,120),3,None,True,[{"type":"BoxCollider2D","size":[40,120]}]),
  {"name":"Chains","components":[{"type":"ChainGroup","target":"Chains/Target","chainMoveUp":"Chains/ChainUp","chainMoveDown":"Chains/ChainDown",
      "targetMoveDown":"Chains/WeightDown","targetMoveUp":"Chains/WeightUp","levelPointCount":V+"level_point_count","levelTargetPoint":V+"level_target_point"}],
   "children":[{"name":"Target","transform":tf((-120,-600))},
      {"name":"ChainDown","transform":tf((-60,-560)),"components":[{"type":"SpriteRenderer","sprite":"sprites/scene/chain","size":[16,200],"drawMode":"Simple","sortingOrder":3},{"type":"ChainMove","model":"Chains/ChainDown"}]},
      {"name":"ChainUp","transform":tf((60,-560)),"components":[{"type":"SpriteRenderer","sprite":"sprites/scene/chain","size":[16,120],"drawMode":"Simple","sortingOrder":3},{"type":"ChainMove","model":"Chains/ChainUp"}]},
      sprite("WeightDown",(-60,-760),"sprites/box",(70,70),4,"#9aa0aa"),sprite("WeightUp",(60,-640),"sprites/box",(70,70),4,"#9aa0aa")]},
  {"name":"Wood","transform":tf((300,-650)),"components":[
      {"type":"SpriteRenderer","sprite":"sprites/scene/wood","size":[200,60],"sortingOrder":4},
      {"type":"WoodElement","levelSetupTime":E+"level_setup_time","onTimeCountDownUpdateEvent":E+"time_countdown_update","group":"Wood/Marks","isUp":True,
       "statusMoveOffsets":[-20,-30],"listFx":[{"list":["Wood/Smoke"]},{"list":["Wood/Flames"]}],"driftSpeed":10}],
   "children":[{"name":"Marks","children":[sprite(f"Mark{i}",(-75+i*30,40),"sprites/scene/flame",(20,20),5) for i in range(6)]},
      {"name":"Smoke","components":[{"type":"ParticleEffect","sprite":"sprites/scene/rock","rateOverTime":6,"lifetime":1.0,"speed":60,"size":24,"color":"#d0d0d080","playOnAwake":False}]},
      {"name":"Flames","components":[{"type":"ParticleEffect","sprite":"sprites/scene/flame","rateOverTime":16,"lifetime":0.6,"speed":90,"size":30,"playOnAwake":False}]}]},
  {"name":"Ice","transform":tf((-300,-420)),"components":[
      {"type":"SpriteRenderer","sprite":"sprites/scene/ice","size":[200,140],"color":"#ffffff33","sortingOrder":8},
      {"type":"IceAlpha","pointVariable":V+"level_point_count","pointTargetVariable":V+"level_target_point","sprite":"Ice","minAlpha":0.2,"maxAlpha":0.9}]},
  {"name":"Bottle","transform":tf((430,-420)),"components":[{"type":"Bottle","bottleNormal":"Bottle/Whole","bottleBreak":"Bottle/Broken"}],
   "children":[sprite("Whole",(0,0),"sprites/scene/bottle",(60,105),5),sprite("Broken",(0,-20),"sprites/scene/bottle_broken",(60,45),5)]},
  {"name":"WallFill","transform":tf((430,-250)),"components":[],"children":[
      sprite("Back",(0,0),"sprites/white_square",(90,140),3,"#40406a"),
      {"name":"Fill","components":[{"type":"FillSprite","sprite":"sprites/box","size":[90,140],"origin":"Bottom","fillAmount":0,"sortingOrder":4}]},
  ]},
  {"name":"Door","transform":tf((430,760)),"components":[{"type":"SpriteRenderer","sprite":"sprites/panel","size":[110,150],"drawMode":"Sliced","color":"#8a6a3a","sortingOrder":2},
      {"type":"Door","nextLevelDataEvent":E+"next_level_data","closeSprite":"sprites/box"},
      {"type":"SpriteRemoteConfig","remoteConfigValue":V+"remote_alt_backdrop","spriteRemote":"sprites/gem"}]},
  {"name":"Results","children":[
    listener("OnWin",E+"level_win",[call("Bottle","Bottle","OnLevelWin"),call("WallFill","WallBlock","OnLevelWin")]),
    listener("OnLose",E+"level_lose",[call("Wood","WoodElement","OnLevelLose")]),
    listener("OnLoseFinish",E+"level_lose_finish",[call("Wood","WoodElement","OnLevelLoseFinish")]),
  ]},
]}
# the wall's WallBlock lives on WallFill
for c in bt["children"]:
    if c["name"]=="WallFill": c["components"].append({"type":"WallBlock","valueDefault":0,"valueEnd":1,"timeFill":0.75,"value":"WallFill/Fill"})

# more props fed by the level: lava at each scoring spot, a pulley that drops on the loss, a sky strip
bt["children"][0]["children"].append(
  {"name":"LavaBlob","components":[{"type":"SpriteRenderer","sprite":"sprites/scene/flame","size":[40,40],"color":"#ff7a30","sortingOrder":7},
                                    {"type":"EffectAutoReturn","lifetime":1.2,"popScale":0.4}]})
bt["children"]+= [
  {"name":"Lava","components":[{"type":"LavaBlock","root":"Lava","blockTemplate":"Templates/LavaBlob","onAddLevelPoint":E+"add_level_point"}]},
  {"name":"Pulley","transform":tf((-460,770)),"components":[
      {"type":"PulleyLine","root":"Pulley","blockTemplate":"Templates/Spark","onAddLevelPoint":E+"add_level_point","listRig":["Pulley/Bucket","Pulley/Weight"]}],
   "children":[
      {"name":"Bucket","transform":tf((0,0)),"components":[{"type":"SpriteRenderer","sprite":"sprites/box","size":[50,50],"color":"#c0c0c0","sortingOrder":5},
          {"type":"Rigidbody2D"},{"type":"BoxCollider2D","size":[50,50]}]},
      {"name":"Weight","transform":tf((60,0)),"components":[{"type":"SpriteRenderer","sprite":"sprites/box","size":[40,40],"color":"#808080","sortingOrder":5},
          {"type":"Rigidbody2D"},{"type":"BoxCollider2D","size":[40,40]}]}]},
  {"name":"Sky","transform":tf((0,800)),"components":[{"type":"ScrollSprite","sprite":"sprites/scene/cloud","size":[1000,70],"color":"#ffffff70","sortingOrder":1},
      {"type":"BackgroundScroll","scrollSpeed":0.05}]},
  {"name":"Frost","transform":tf((-300,-420)),"components":[{"type":"SpriteRenderer","sprite":"sprites/scene/ice","size":[220,160],"color":"#ffffff00","sortingOrder":9},
      {"type":"IceBreak","duration":60,"minAlpha":0,"maxAlpha":0.5,"charactor":"Guns/Hero","losePosition":"Frost"}]},
]
[c for c in bt["children"] if c["name"]=="Results"][0]["children"].append(listener("OnLoseIce",E+"level_lose",[call("Frost","IceBreak","BreakIce"),call("Pulley","PulleyLine","OnLevelLose")]))
# Laid out around the reference board, as each level that keeps a part places it (tools/levels/targets.py).
from levels.targets import place, PARTS
def merge(base, over):
    for k, v in over.items():
        if k == "components":
            for oc in v:
                bc = next((c for c in base.setdefault("components", []) if c["type"] == oc["type"]), None)
                if bc is None: base["components"].append(dict(oc))
                else: bc.update(oc)
        elif k == "children":
            for och in v:
                bch = next((c for c in base.setdefault("children", []) if c["name"] == och["name"]), None)
                if bch is None: base["children"].append(och)
                else: merge(bch, och)
        else:
            base[k] = v
DEFAULT_CELLS = {"Curtain": [(2, 0), (3, 0), (2, 1), (3, 1)]}
for c in bt["children"]:
    if c["name"] in PARTS: merge(c, place(c["name"], DEFAULT_CELLS.get(c["name"]), 7, 6))
# The pulley hangs in the upper left margin of the demo (no level keeps it).
for c in bt["children"]:
    if c["name"] == "Pulley": c["transform"] = tf((-440, 470))
json.dump(stamped("gen_level_scene.py", shared(bt)), open(out("prefabs/scene/board_targets.json"),"w"),indent=1)

demo={"objects":[{"prefab":"prefabs/scene/scene_camera"},{"prefab":"prefabs/scene/level_scene"},{"prefab":"prefabs/scene/board_targets"}]}
json.dump(stamped("gen_level_scene.py", demo), open(out("scenes/level_scene_demo.json"),"w"),indent=1)

# The gameplay scene's in-level diamond widgets (tools/content/hunt.py), patched into the shipped scene.
import sys  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "content"))
import hunt  # noqa: E402
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes", "gameplay.json"), encoding="utf-8") as f:
    gameplay = json.load(f)
hunt.wire_gameplay(gameplay)
with open(out("scenes/gameplay.json"), "w", encoding="utf-8") as f:
    json.dump(gameplay, f, indent=1, ensure_ascii=False)
    f.write("\n")
