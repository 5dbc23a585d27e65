#pragma once
// The record classes that the model and its configurations own, gathered for
// the files that create, read or free them. Each record class lives in its own
// header; a record kind whose header is not yet part of the build is stood in
// for by an empty class, so that the model can own and free it meanwhile.

#if __has_include("model/Joint.h")
#include "model/Joint.h"
#else
class CJoint {};
#endif
#if __has_include("model/Member.h")
#include "model/Member.h"
#else
class CMember {};
#endif
#if __has_include("model/MemberGroup.h")
#include "model/MemberGroup.h"
#else
class CMemberGroup {};
#endif
#if __has_include("model/Plate.h")
#include "model/Plate.h"
#else
class CPlate {};
#endif
#if __has_include("model/Support.h")
#include "model/Support.h"
#else
class CSupport {};
#endif
#if __has_include("model/Ladder.h")
#include "model/Ladder.h"
#else
class CLadder {};
#endif
#if __has_include("model/Platform.h")
#include "model/Platform.h"
#else
class CPlatform {};
#endif
#if __has_include("model/WireAttachment.h")
#include "model/WireAttachment.h"
#else
class CWireAttachment {};
#endif
#if __has_include("model/LoadCase.h")
#include "model/LoadCase.h"
#else
class CLoadCase {};
#endif
#if __has_include("model/JointLoad.h")
#include "model/JointLoad.h"
#else
class CJointLoad {};
#endif
#if __has_include("model/VStringLoad.h")
#include "model/VStringLoad.h"
#else
class CVStringLoad {};
#endif
#if __has_include("model/WireLoad.h")
#include "model/WireLoad.h"
#else
class CWireLoad {};
#endif
#if __has_include("model/WindArea.h")
#include "model/WindArea.h"
#else
class CWindArea {};
#endif
#if __has_include("model/WindPanel.h")
#include "model/WindPanel.h"
#else
class CWindPanel {};
#endif
#if __has_include("model/Leg.h")
#include "model/Leg.h"
#else
class CLeg {};
#endif
#if __has_include("model/Insulator.h")
#include "model/Insulator.h"
#else
class CInsulator {};
#endif
#if __has_include("model/WindProfile.h")
#include "model/WindProfile.h"
#else
class CWindProfile {};
#endif
#if __has_include("model/Bolt.h")
#include "model/Bolt.h"
#else
class CBolt {};
#endif
#if __has_include("model/Redundant.h")
#include "model/Redundant.h"
#else
class CRedundant {};
#endif
#if __has_include("model/MemberDesignProfile.h")
#include "model/MemberDesignProfile.h"
#else
class CMemberDesignProfile {};
#endif
#if __has_include("model/Material.h")
#include "model/Material.h"
#else
class CMaterial {};
#endif
#if __has_include("model/MaterialData.h")
#include "model/MaterialData.h"
#else
class CMaterialData {};
#endif
#if __has_include("model/SectionV9.h")
#include "model/SectionV9.h"
#else
class CSectionV9 {};
#endif
#if __has_include("model/Random.h")
#include "model/Random.h"
#else
class CRandom {};
#endif
