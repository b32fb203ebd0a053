# Writes the main screen's form template, the cannon item and the board effects into the asset
# root's Game folder (assets/Game, or --out DIR).
import argparse, json, math, os
ap=argparse.ArgumentParser(description="Writes the main screen's form, cannon item and board effects.")
ap.add_argument('--out',default=os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),'..','assets','Game')),
                help='the Game folder to write UI/... and Effect/... under (default assets/Game)')
OUT=ap.parse_args().out
if os.path.exists(OUT) and not os.path.isdir(OUT): ap.error(OUT+' is not a directory')
def save(obj,rel):
    path=os.path.join(OUT,*rel.split('/'))
    os.makedirs(os.path.dirname(path),exist_ok=True)
    with open(path,'w',encoding='utf-8',newline='\n') as f: json.dump(obj,f,indent=1)
T='Game/Textures/UI/'
def img(sprite=None,color=None,ray=True,**kw):
    c={"type":"Image","raycastTarget":ray}
    if sprite: c["sprite"]=T+sprite+".png"
    if color: c["color"]=color
    c.update(kw); return c
def node(name,pos=(0,0),size=(100,100),comps=(),children=(),anchor=None,pivot=None,active=True,**kw):
    r={"size":list(size),"position":list(pos)}
    if anchor: r["anchorMin"]=list(anchor[0]); r["anchorMax"]=list(anchor[1])
    if pivot: r["pivot"]=list(pivot)
    n={"name":name,"rect":r}
    if not active: n["active"]=False
    if comps: n["components"]=list(comps)
    if children: n["children"]=list(children)
    n.update(kw); return n
def text(name,pos,size,t,fs=40,color="#FFFFFF",align="MiddleCenter",term=None,outline=True):
    c={"type":"Text","text":t,"fontSize":fs,"color":color,"alignment":align,"raycastTarget":False}
    if outline: c["outlineColor"]="#0A2240"; c["outlineWidth"]=3
    if term: c["term"]=term
    return node(name,pos,size,[c])
def button(name,pos,size,sprite,children=(),**kw):
    return node(name,pos,size,[img(sprite),{"type":"Button"}],children,**kw)
def fade(id_="Fade"):
    return {"type":"Tween","id":id_,"kind":"scale","from":[1,1],"to":[1.06,1.06],"duration":0.6,"loops":-1,"loopType":"yoyo","ease":"InOutSine"}

TOP=((0,1),(1,1)); BOT=((0,0),(1,0))
# --- level panel: level text, score bar, the level button (the level's fish on a medallion) ---------
# Hidden until the form shows them: the glow behind the button (tinted by code with the badge's or the
# banner's colour), the "next level" badge, the boss banner under the title bar, the sparkle ring of a
# running challenge and the cooldown disc with its countdown.
def tween(id_,kind,**kw):
    t={"type":"Tween","id":id_,"kind":kind}; t.update(kw); return t
def spark(i,k,r):
    a=2*math.pi*i/k
    return node(f"Image_Spark{i+1}",(round(r*math.cos(a)),round(r*math.sin(a))),(36,36),[img("Spark",ray=False),
        tween("Spark_Twinkle","scale",**{"from":[0.5,0.5],"to":[1.1,1.1],"duration":0.35,"delay":0.06*i,"loops":-1,"loopType":"yoyo","ease":"InOutSine","playOnEnable":True})])
def level_panel():
    BTN=(185,10)
    shinning=node("ImageShinning",BTN,(240,240),[],[
        node("Image_Rays",(0,0),(240,240),[img("Level_Rays",ray=False),
            tween("Shinning_Rotate","rotation",**{"from":0,"to":-360,"duration":6,"loops":-1,"ease":"Linear","playOnEnable":True})]),
        node("Image_Glow",(0,0),(190,190),[img("Level_Glow",ray=False)]),
        node("Particle_Shinning",(0,0),(10,10),[{"type":"ParticleSystem","looping":True,"playOnAwake":True,"duration":1,
            "maxParticles":40,"startLifetime":[0.6,1.1],"startSpeed":[0.3,0.8],"startSize":[0.12,0.26],"startColor":"#FFFFFF",
            "emissionRate":14,"shape":"Circle","radius":0.45,"sprite":T+"Spark.png",
            "colorOverLifetime":[{"t":0,"color":"#FFFFFF00"},{"t":0.2,"color":"#FFFFFFFF"},{"t":1,"color":"#FFFFFF00"}]}])],active=False)
    boss_panel=node("BossPanel",(0,0),(112,112),[],[
        node("BossIndicator",(0,0),(150,150),[],[
            node("Image_Rays",(0,0),(190,190),[img("Boss_Rays",ray=False),
                tween("Boss_Rotate","rotation",**{"from":0,"to":-360,"duration":3,"loops":-1,"ease":"Linear"})]),
            node("Image_Ring",(0,0),(140,140),[img("Boss_Ring",ray=False)]),
            node("Image_Tag",(0,-58),(96,34),[img("Boss_Tag",ray=False)],[text("Text",(0,0),(96,32),"BOSS",22,term="Main_Boss")])],active=False),
        node("BossIcon",(0,2),(84,84),[{"type":"Image","raycastTarget":False,"sprite":"Game/Textures/Fish/LanternFish.png","preserveAspect":True}],
             transform={"rotation":90})])
    sparkling=node("BossSparkling",(0,0),(180,180),[
        tween("Boss_Sparkling","rotation",**{"from":0,"to":360,"duration":2.4,"loops":-1,"ease":"Linear"})],
        [spark(i,6,74) for i in range(6)],active=False)
    cd=node("BossCDBlock",(0,0),(112,112),[img("Level_CDDisc")],[text("BossCDText",(0,0),(112,50),"",34,"#FFFFFF")],active=False)
    badge=node("ImageLevel",(0,-64),(176,56),[img("Level_Badge",ray=False,color="#FFC93A"),
        tween("Edge_LVup","scale",**{"from":[1,1],"to":[1.12,1.12],"duration":0.5,"loops":-1,"loopType":"yoyo","ease":"InOutSine"})],
        [text("Text",(0,2),(160,44),"Next Level",26,term="Main_LevelUp")],active=False)
    button_=node("Image_Button",BTN,(112,112),[img("Plate_Orange"),{"type":"Button"}],[
        boss_panel,
        node("Image_Up",(38,38),(44,44),[img("Icon_Upgrade",ray=False)]),
        sparkling,cd,badge])
    banner=node("TextBoss",(0,-132),(340,84),[tween("Banner_In","scale",**{"from":[0.3,0.3],"to":[1,1],"duration":0.3,"ease":"OutBack","playOnEnable":True})],[
        node("Image_Banner",(0,0),(340,84),[img("Boss_Banner",ray=False,color="#FF4A3A")]),
        text("Text",(0,4),(300,60),"Challenge",38,term="Main_BossChallenge")],active=False)
    return node("Panel_Source",(110,0),(420,130),[],[
        node("Image_LevelBG",(0,10),(420,120),[img("Panel_Level")],[
            text("Text_Level",(-135,0),(110,80),"1-1",46,"#FFD35A"),
            node("Image_SliderBG",(10,0),(200,36),[img("Bar_Frame",ray=False)],[
                node("Image_Fill",(0,0),(196,32),[img("Bar_Fill",ray=False,imageType="Filled",fillMethod="Horizontal",fillAmount=0.0)])])]),
        shinning,button_,banner])
# --- title bar --------------------------------------------------------------------------------
title=node("Panel_Title",(0,-100),(0,200),[img("Panel_TitleBar",ray=True)],[
  node("Image_CoinBG",(-370,30),(320,80),[img("Panel_Counter"),
     tween("Get_Coin","scale",**{"from":[1,1],"to":[1.08,1.08],"duration":0.12,"loops":2,"loopType":"yoyo","ease":"OutQuad"})],[
     node("Image_Coin",(-130,0),(84,84),[img("Icon_Coin",ray=False)]),
     text("Text_Coin",(25,0),(230,70),"0",44,"#FFE27A")]),
  node("Image_DiamondBG",(-370,-55),(320,80),[img("Panel_Counter")],[
     node("Image_Diamond",(-130,0),(80,80),[img("Icon_Diamond",ray=False)]),
     text("Text_Diamond",(25,0),(230,70),"0",44,"#A9F4FF")]),
  level_panel(),
  button("Button_Setting",(450,20),(110,110),"Plate_Blue",[node("Image_Icon",(0,0),(72,72),[img("Icon_Settings",ray=False)])]),
],anchor=TOP)
# --- boosts (left edge of the sea) and tools (right edge) ---------------------------------------
# Four boosts with their labels fit between the title bar and the fire slots of a 1920 screen:
# 175 pixels each (plate 140, label below it) on a 185 pitch.
def boost(name,y,plate,icon,label,term):
    return node(name,(90,y),(130,140),[img(plate),{"type":"Button","disabledColor":"#FFFFFFFF"},fade()],[
        node("Image_Icon",(0,16),(72,72),[img(icon,ray=False),{"type":"Tween","id":"Icon_Zoom","kind":"scale","from":[1,1],"to":[1.2,1.2],"duration":0.4,"loops":-1,"loopType":"yoyo"}]),
        node("Image_SliderBG",(0,-60),(120,18),[img("Bar_Frame",ray=False)],[
           node("Image_Fill",(0,0),(116,14),[img("Bar_Fill",ray=False,imageType="Filled",fillMethod="Horizontal",fillAmount=0.0)])]),
        text("Text_Time",(0,-36),(130,30),"",26),
        text("Text_Label",(0,-88),(170,34),label,24,"#FFFFFF",term=term)],anchor=((0,1),(0,1)))
boosts=node("Panel_Boost",(0,0),(0,0),[],[
    boost("Button_DoubleEarning",-290,"Plate_Orange","Icon_Boost2x","x2 Coins","Main_DoubleEarning"),
    boost("Button_MoreFish",-475,"Plate_Green","Icon_MoreFish","More Fish","Main_MoreFish"),
    boost("Button_DoubleBullet",-660,"Plate_Purple","Icon_Bullets","x2 Bullets","Main_DoubleBullet"),
    boost("Button_DiamondBonus",-845,"Plate_Blue","Icon_Diamond","Free Diamonds","Main_DiamondBonus")],anchor=((0,0),(1,1)))
def tool(i,icon,plate):
    return node(f"Image_ItemBase{i}",(0,-(i-1)*170),(130,130),[img("Item_Base",ray=False)],[
        # Armed (waiting for a touch on the sea) the button takes no presses; it keeps its colour
        # rather than greying out, which would read as "not available".
        node(f"Image_Item{i}",(0,0),(110,110),[img(plate),{"type":"Button","disabledColor":"#FFFFFFFF"}],
             [node("Image_Icon",(0,0),(76,76),[img(icon,ray=False)])]),
        node("Image_Circle",(0,0),(130,130),[img("Glow",ray=False,color="#9FE6FF80")],active=False),
        node("Image_CDBlock",(0,0),(110,110),[img("Level_CDDisc",ray=False,imageType="Filled",fillMethod="Radial360",fillAmount=1.0)],[
           text("Text_CD",(0,0),(110,50),"",30)],active=False)])
items=node("Item",(-90,-330),(130,500),[],[tool(1,"Icon_Electrified","Plate_Blue"),tool(2,"Icon_Laser","Plate_Red"),tool(3,"Icon_PolluteWeak","Plate_Green")],
           anchor=((1,1),(1,1)),pivot=(0.5,1))
# --- fire slots along the sea's lower edge ------------------------------------------------------
def fire_slot(i):
    locked = i in (0,2,4)
    ch=[node("Image_empty",(0,0),(150,150),[img("Glow",ray=False,color="#FFFFFF00"),
         {"type":"Tween","id":"Setup","kind":"scale","from":[0.4,0.4],"to":[1.3,1.3],"duration":0.35,"ease":"OutBack"}])]
    if locked:
        ch.append(node("Image_Lock",(0,0),(180,180),[img(None,color="#0A1A3099")],[
            node("Image_Padlock",(0,10),(80,94),[img("Board_Lock",ray=False)]),
            button("Button_Unlock",(0,-62),(140,50),"Button_Green",[text("Text",(0,0),(140,44),"Unlock",28,term="Button_Unlock")])]))
    return node(f"Image_Slot{i+1}",(140+200*i,0),(170,170),[img("Board_FireSlot"),{"type":"CannonSlot","slotIndex":i}],ch,anchor=((0,0.5),(0,0.5)))
fire=node("Panel_Fire",(0,840),(0,190),[],[fire_slot(i) for i in range(5)],anchor=BOT)
# --- the board --------------------------------------------------------------------------------
def board_slot(k):
    row,col=divmod(k,4)
    ch=[]
    if k>=5:
        ch.append(node("Button_add",(0,0),(180,180),[img(None,color="#06142899"),{"type":"Button"}],[
            node("Image_Lock",(0,18),(70,82),[img("Board_Lock",ray=False)]),
            node("Image_Plus",(42,-40),(64,64),[img("Board_Add",ray=False)])]))
    return node(f"Image_CombineBoard{k+1}",(150+200*col,640-190*row),(180,180),[img("Board_Slot")],ch,anchor=((0,0),(0,0)))
combine=node("Panel_Combine",(0,0),(0,0),[],[board_slot(k) for k in range(12)],anchor=((0,0),(1,1)))
retrieve=node("Image_Retrive",(-120,640),(200,190),[img("Retrive_Area")],[
    node("Button_Retrive",(0,0),(200,190),[img(None,color="#FFFFFF00"),{"type":"Button"}]),
    # Inside the area it names, clear of the auto button below.
    text("Text_Retrive",(0,-66),(190,40),"Sell",30,term="Main_Retrive")],anchor=((1,0),(1,0)))
def fbutton(name,x,y,w,h,sprite,icon,label,term=None):
    return node(name,(x,y),(w,h),[img(sprite),{"type":"Button"}],[
        node("Image_Icon",(-w/2+50,4),(70,70),[img(icon,ray=False)]),
        text("Text",(30,0),(w-90,60),label,30,term=term)],anchor=((0,0),(0,0)))
# The upgrade button carries a badge, shown while some upgrade is affordable.
def upgrade_button():
    b=fbutton("Button_Upgrade",930,80,230,110,"Button_Orange","Icon_Upgrade","Upgrade",term="Main_Upgrade")
    b["children"].append(node("Image_Tip",(100,44),(52,52),[img("Tip_RedDot",ray=False),
        tween("Tip_Bounce","scale",**{"from":[1,1],"to":[1.15,1.15],"duration":0.5,"loops":-1,"loopType":"yoyo","ease":"InOutSine","playOnEnable":True})],active=False))
    return b
buy=node("Button_Buy",(540,80),(330,130),[img("Button_Green"),{"type":"Button"}],[
        node("Panel_CannonIcon",(-112,4),(220,220),[],[
            node("Image_CannonBase",(0,0),(220,220),[img("CannonBase_01",ray=False)]),
            node("Image_Cannon",(0,30),(200,260),[img("Cannon_001",ray=False)])],transform={"scale":[0.42,0.42]}),
        # The price starts right of the coin, so a long number grows away from it.
        node("Image_Coin",(-36,-20),(40,40),[img("Icon_Coin",ray=False)]),
        text("Text_Cost",(74,-20),(172,50),"100",36,"#FFFFFF",align="MiddleLeft"),
        text("Text_Level",(40,28),(220,40),"Lv.1",30,"#E7FFD6"),
        # The dimming follows the button's rounded outline: the same sprite, tinted dark.
        node("Image_Block",(0,0),(330,130),[img("Button_Green",color="#00000066",ray=False)],active=False),
        node("Image_LowerCost",(140,58),(100,44),[img("Button_Orange",ray=False)],[text("Text",(0,0),(100,40),"-0%",24)],active=False)],
     anchor=((0,0),(0,0)))
function=node("Panel_Function",(0,0),(0,0),[],[
    fbutton("Button_Shop",150,80,230,110,"Button_Blue","Icon_Shop","Shop",term="Main_Shop"),
    buy,
    upgrade_button(),
    # The label stays; the countdown runs on the bar while merging is on.
    node("Button_Auto",(-120,450),(170,150),[img("Plate_Purple"),{"type":"Button","disabledColor":"#FFFFFFFF"}],[
        node("Image_Auto",(0,22),(76,76),[img("Icon_Auto",ray=False),{"type":"Tween","id":"Activate","kind":"rotation","from":0,"to":-360,"duration":1.5,"loops":-1}]),
        text("Text_Label",(0,-26),(160,34),"Auto",26,term="Main_Auto"),
        node("Image_SliderBG",(0,-56),(140,26),[img("Bar_Frame",ray=False)],[
           node("Image_Fill",(0,0),(136,22),[img("Bar_Fill",ray=False,imageType="Filled",fillMethod="Horizontal",fillAmount=0.0)])]),
        text("Text_Tick",(0,-56),(160,30),"",22)],anchor=((1,0),(1,0))),
    node("Button_Sale",(-120,270),(170,130),[img("Plate_Red"),{"type":"Button"}],[
        node("Image_Icon",(0,12),(76,76),[img("Icon_Sale",ray=False)]),
        text("Text",(0,-48),(170,36),"Sale",28,term="Main_Sale"),
        node("Image_SaleEffect",(50,50),(100,44),[img("Button_Orange",ray=False)],[text("Text",(0,0),(100,40),"+0%",24)],active=False)],anchor=((1,0),(1,0))),
    node("Panel_SaleTip",(450,740),(600,90),[img("TipPanel",ray=False),{"type":"Tween","id":"Text_In","kind":"scale","from":[0.2,0.2],"to":[1,1],"duration":0.25,"ease":"OutBack"}],[
        text("Text",(0,0),(560,80),"Drag a cannon here to sell it",32,term="Main_SaleTip")],anchor=((0,0),(0,0)),active=False),
],anchor=((0,0),(1,1)))
bottom=node("Panel_Bottom",(0,380),(0,760),[img("Panel_Board")],[
    node("Image_CombineBG",(0,0),(0,0),[],[combine,function,retrieve],anchor=((0,0),(1,1)))],anchor=BOT)
# The tutorial's holes: the first two board slots; those and the open fire slot above them.
guides=[node("Guide_Compound",(250,640),(400,190),[],anchor=((0,0),(0,0)),active=False),
        node("Guide_PutFire",(250,740),(400,390),[],anchor=((0,0),(0,0)),active=False)]
form={"name":"GameForm","logic":"GameForm",
  "rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
  "components":[{"type":"Canvas"},{"type":"CanvasGroup"},{"type":"CanvasRaycaster"}],
  "children":[fire,bottom,title,boosts,items]+guides+[node("Panel_Drag",(0,0),(0,0),[],anchor=((0,0),(1,1)))],
  "fields":{"CoinText":"Panel_Title/Image_CoinBG/Text_Coin","DiamondText":"Panel_Title/Image_DiamondBG/Text_Diamond",
            "LevelText":"Panel_Title/Panel_Source/Image_LevelBG/Text_Level",
            "LevelSlider":"Panel_Title/Panel_Source/Image_LevelBG/Image_SliderBG/Image_Fill",
            "LevelupButton":"Panel_Title/Panel_Source/Image_Button",
            "ImageLevel":"Panel_Title/Panel_Source/Image_Button/ImageLevel",
            "BossPanel":"Panel_Title/Panel_Source/Image_Button/BossPanel",
            "BossIndicator":"Panel_Title/Panel_Source/Image_Button/BossPanel/BossIndicator",
            "BossIcon":"Panel_Title/Panel_Source/Image_Button/BossPanel/BossIcon",
            "BossSparkling":"Panel_Title/Panel_Source/Image_Button/BossSparkling",
            "BossCDBlock":"Panel_Title/Panel_Source/Image_Button/BossCDBlock",
            "BossCDText":"Panel_Title/Panel_Source/Image_Button/BossCDBlock/BossCDText",
            "TextBoss":"Panel_Title/Panel_Source/TextBoss",
            "ImageShinning":"Panel_Title/Panel_Source/ImageShinning",
            "CompoundGuideObject":"Guide_Compound","PutFireGuideObject":"Guide_PutFire",
            "BuyButton":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy",
            "BuyBlock":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy/Image_Block",
            "CostText":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy/Text_Cost",
            "CannonImage":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy/Panel_CannonIcon/Image_Cannon",
            "CannonBaseImage":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy/Panel_CannonIcon/Image_CannonBase",
            "LowerCostEffect":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Buy/Image_LowerCost",
            "SaleEffect":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Sale/Image_SaleEffect",
            "SaleButton":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Sale",
            "SaleTipPanel":"Panel_Bottom/Image_CombineBG/Panel_Function/Panel_SaleTip",
            "ShopButton":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Shop",
            "UpgradeButton":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Upgrade",
            "UpgradeTip":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Upgrade/Image_Tip",
            "GetCoinAnim":"Panel_Title/Image_CoinBG",
            "AutoCompoundButton":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Auto",
            "ImageAuto":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Auto/Image_Auto",
            "AutoComSlider":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Auto/Image_SliderBG/Image_Fill",
            "AutoComTickText":"Panel_Bottom/Image_CombineBG/Panel_Function/Button_Auto/Text_Tick",
            "SettingButton":"Panel_Title/Button_Setting",
            "DoubleEarningButton":"Panel_Boost/Button_DoubleEarning","DoubleEarningSlider":"Panel_Boost/Button_DoubleEarning/Image_SliderBG/Image_Fill","DoubleEarningText":"Panel_Boost/Button_DoubleEarning/Text_Time",
            "MoreFishButton":"Panel_Boost/Button_MoreFish","MoreFishSlider":"Panel_Boost/Button_MoreFish/Image_SliderBG/Image_Fill","MoreFishText":"Panel_Boost/Button_MoreFish/Text_Time",
            "FireDurationButton":"Panel_Boost/Button_DoubleBullet","FireDurationSlider":"Panel_Boost/Button_DoubleBullet/Image_SliderBG/Image_Fill","FireDurationText":"Panel_Boost/Button_DoubleBullet/Text_Time",
            "DiamondBonusButton":"Panel_Boost/Button_DiamondBonus",
            "ElecToolButton":"Item/Image_ItemBase1/Image_Item1","ElecToolImage":"Item/Image_ItemBase1/Image_Item1/Image_Icon","ElecCircle":"Item/Image_ItemBase1/Image_Circle","EleCdBlock":"Item/Image_ItemBase1/Image_CDBlock","ElecCdText":"Item/Image_ItemBase1/Image_CDBlock/Text_CD",
            "LaserToolButton":"Item/Image_ItemBase2/Image_Item2","LaserToolImage":"Item/Image_ItemBase2/Image_Item2/Image_Icon","LaserCircle":"Item/Image_ItemBase2/Image_Circle","LaserCDBlock":"Item/Image_ItemBase2/Image_CDBlock","LaserCDText":"Item/Image_ItemBase2/Image_CDBlock/Text_CD",
            "WeakToolButton":"Item/Image_ItemBase3/Image_Item3","WeakToolImage":"Item/Image_ItemBase3/Image_Item3/Image_Icon","WeakCircle":"Item/Image_ItemBase3/Image_Circle","WeakCDBlock":"Item/Image_ItemBase3/Image_CDBlock","WeakCDText":"Item/Image_ItemBase3/Image_CDBlock/Text_CD"}}
save(form,'UI/UIForms/GameForm.json')
cannon={"name":"Cannon","rect":{"size":[170,170]},
  "components":[{"type":"CannonUIItem"},
    {"type":"Tween","id":"New","kind":"scale","from":[0.3,0.3],"to":[1,1],"duration":0.3,"ease":"OutBack"},
    {"type":"Tween","id":"Left_Move","kind":"localPosition","by":[-40,0],"duration":0.125,"loops":2,"loopType":"yoyo","ease":"OutQuad"},
    {"type":"Tween","id":"Right_Move","kind":"localPosition","by":[40,0],"duration":0.125,"loops":2,"loopType":"yoyo","ease":"OutQuad"}],
  "children":[{"name":"CannonEntity","rect":{"size":[220,220]},"transform":{"scale":[0.62,0.62]},
     "components":[img("CannonBase_01"),{"type":"Tween","id":"Shoot_Back","kind":"scale","from":[0.56,0.56],"to":[0.62,0.62],"duration":0.12,"ease":"OutQuad"}],
     "children":[{"name":"Image_Barrel","rect":{"size":[200,260],"position":[0,30]},"components":[img("Cannon_001",ray=False)],
        "children":[{"name":"BallPos","rect":{"size":[10,10],"position":[0,120]}}]}]},
    # The level number, set by code; outside the turning barrel and clear of drops (no raycast).
    node("Image_LevelBadge",(-54,-50),(60,60),[img("Cannon_LevelBadge",ray=False)],[text("LevelText",(0,1),(60,60),"1",fs=30)])]}
save(cannon,'UI/UIItems/CannonUIItem.json')
def effect(name,color,count,speed,size,life,sprite):
    return {"name":name,"rect":{"size":[10,10]},"components":[{"type":"ParticleSystem","looping":False,"playOnAwake":False,"duration":0.5,
        "maxParticles":64,"startLifetime":life,"startSpeed":speed,"startSize":size,"startColor":color,"emissionRate":0,
        "bursts":[{"time":0,"count":count}],"shape":"Circle","radius":20,"sprite":T+sprite+".png",
        "colorOverLifetime":[{"t":0,"color":"#FFFFFFFF"},{"t":1,"color":"#FFFFFF00"}]}]}
save(effect("P_Sparkling","#FFF2A0",28,[120,360],[20,44],[0.4,0.8],"Spark"),'Effect/P_Sparkling.json')
save(effect("P_Setup","#9FE6FF",20,[80,260],[18,36],[0.3,0.6],"Glow"),'Effect/P_Setup.json')
save(effect("P_LaserReady","#FF6AD5",24,[40,140],[16,34],[0.3,0.7],"Glow"),'Effect/P_LaserReady.json')
