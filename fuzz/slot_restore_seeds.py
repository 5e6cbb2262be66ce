#!/usr/bin/env python3
# Writes the crafted seeds of fuzz/corpus/slot_restore (a family with eggs, a den, a pack order):
# store contents encoded the way fuzz/slot_restore.cpp reads them. Run from the repository root.
import struct
# Mirrors KeySet() in fuzz/slot_restore.cpp: the index of each key text for (s, a).
glob=['SavedGameIndex','FormationIndex','CameraStyle','Caustics','TurnSpeedModifier']
slot=['AnimalIndex','SavedGameName','ControlSettings','ActivateBlood','WaterQuality','ActivateShadows','GameQuality','SeenInstructions','CurSeasonProgress','SeasonForward']
sk=['CustomizedWolf','AnimalsKilled','PounceCount','TotalTreatsFed','CurrentDen','DenPrey']
ski=['DensDiscovered','Achievement','TreatCount','HasMate','HasEgg','EggSpotIndex','EggTimer']
ak=['WolfLevel','WolfExperience','WolfGender','WolfAge','WolfColor','WolfTint','WolfPitch','AnimalName','AvailableStatPoints','Stat_1_EffectIncreaseAmount','Stat_2_EffectIncreaseAmount','Stat_3_EffectIncreaseAmount','Stat_4_EffectIncreaseAmount','AvailableSkillPoints','Skill_1_Level','Skill_2_Level','Skill_3_Level','Skill_4_Level','ElementIndex','AvailableBuffPoints','BuffEffectIncreaseAmount','BuffDurationIncreaseAmount','SelectedHowlBuffIndex','SelectedGrowlBuffIndex']
keys=[('g',t) for t in glob]+[('s',t) for t in slot]+[('fossil',n) for n in range(10)]+[('sk',t) for t in sk]
keys+=[('ski',t,n) for t in ski for n in range(10)]+[('roster',r) for r in range(6)]+[('ak',t,p) for t in ak for p in range(6)]
assert len(keys)==251, len(keys)
idx={k:i for i,k in enumerate(keys)}
class Input:
  # FuzzedDataProvider: integers from the end of the data (first consumed = last byte), strings from the front.
  def __init__(s): s.tail=[]; s.front=b''
  def byte(s,v): s.tail.append(v&255)
  def int4(s,v):
    b=struct.pack('>i',v)  # consumed last byte first, assembled big-endian: result = b0<<24|...; bytes taken from end in order
    for x in reversed(b): pass
    # ConsumeIntegral<int>: result = (result<<8)|data[--size] four times, then min + result % range; for full range it is a cast.
    u=(v + 2**31) & 0xffffffff
    for i in range(4): s.tail.append((u>>(8*(3-i)))&255)
  def u32(s,u):
    for i in range(4): s.tail.append((u>>(8*(3-i)))&255)
  def string(s,t):
    # ConsumeRandomLengthString: a backslash followed by a non-backslash ends the string.
    s.front+=t.encode().replace(b'\\',b'\\\\')+b'\\x'
  def bytes(s): return s.front+bytes(reversed(s.tail))
def build(sl,kind,entries):
  i=Input(); i.byte(sl); i.byte(kind)
  for key,typ,val in entries:
    i.byte(idx[key]); i.byte(typ)
    if typ==0: i.int4(val)
    elif typ==1: i.byte(val+2)
    elif typ==2: i.u32(struct.unpack('<I',struct.pack('<f',val))[0])
    elif typ==3: i.string(val)
    elif typ==4:
      for f in val: i.u32(struct.unpack('<I',struct.pack('<f',f))[0])
  return i.bytes()
fam=[]
for m in range(3):
  fam+=[(('ski','HasMate',m),1,1),(('ak','WolfLevel',m+1),0,5+10*m),(('ak','WolfGender',m+1),1,m%2),(('ak','WolfColor',m+1),1,m),(('ak','WolfAge',m+1),1,m),(('ak','WolfTint',m+1),4,(0.9,0.5,0.3,1.0)),(('ak','AnimalName',m+1),3,'Mate%d'%m)]
fam+=[(('ski','HasEgg',4),1,1),(('ski','EggSpotIndex',4),1,1),(('ski','EggTimer',4),2,0.2),(('ski','HasEgg',3),1,1),(('ski','EggTimer',3),2,-1.0)]
open('fuzz/corpus/slot_restore/family','wb').write(build(1,2,fam))
den=[(('sk','CurrentDen'),1,2),(('sk','DenPrey'),1,3),(('ski','DensDiscovered',0),1,1),(('ski','DensDiscovered',2),1,1),(('ak','WolfLevel',0),0,40),(('ak','WolfExperience',0),0,123456),(('sk','TotalTreatsFed'),0,7),(('ski','TreatCount',1),1,4),(('g','FormationIndex'),1,2),(('g','CameraStyle'),1,1),(('g','Caustics'),1,1),(('g','TurnSpeedModifier'),2,1.5)]
open('fuzz/corpus/slot_restore/den','wb').write(build(3,9,den))
pack=[(('roster',r),1,(r*5)%6) for r in range(6)]+[(('ak','AvailableStatPoints',5),1,3),(('ak','Skill_1_Level',5),1,2),(('ak','ElementIndex',5),1,1),(('ak','SelectedHowlBuffIndex',5),1,2),(('ak','WolfLevel',5),0,99),(('ak','WolfPitch',5),2,1.1),(('s','ControlSettings'),1,1),(('s','GameQuality'),1,2),(('s','SeenInstructions'),1,1),(('sk','CustomizedWolf'),1,1)]
open('fuzz/corpus/slot_restore/pack','wb').write(build(4,5,pack))
