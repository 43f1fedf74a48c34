// The classes of the level scenes.
#include "scripts/Scripts.h"
#include "scripts/levels/SceneEvents_14_to_30.h"
#include "scripts/levels/SceneEvents_31_to_36.h"
#include "scripts/levels/SceneEvents_37_to_48.h"
#include "scripts/levels/SceneEvents_50_to_65.h"
#include "scripts/levels/SceneEvents_66_to_81.h"
#include "scripts/levels/SceneEvents_82_to_87.h"
#include "scripts/levels/SceneEvents_88_to_92.h"
#include "scripts/levels/SceneEvents_93_to_98.h"

namespace scripts {

void registerLevelScripts(runtime::Registry& registry) {
  registry.addAll<SceneEvents_14, SceneEvents_15, SceneEvents_16, SceneEvents_19, SceneEvents_20, SceneEvents_21,
                  SceneEvents_22, SceneEvents_23, SceneEvents_24, SceneEvents_25, SceneEvents_26, SceneEvents_27,
                  SceneEvents_28, SceneEvents_29, SceneEvents_30>();
  registry.addAll<SceneEvents_31, SceneEvents_32, SceneEvents_33, SceneEvents_34, SceneEvents_35, SceneEvents_36>();
  registry.addAll<SceneEvents_37, SceneEvents_38, SceneEvents_39, SceneEvents_40, SceneEvents_41, SceneEvents_42,
                  SceneEvents_43, SceneEvents_44, SceneEvents_45, SceneEvents_46, SceneEvents_47, SceneEvents_48>();
  registry.addAll<SceneEvents_50, SceneEvents_52, SceneEvents_53, SceneEvents_55, SceneEvents_56, SceneEvents_57,
                  SceneEvents_58, SceneEvents_59, SceneEvents_60, SceneEvents_62, SceneEvents_63, SceneEvents_64,
                  SceneEvents_65>();
  registry.addAll<SceneEvents_66, SceneEvents_67, SceneEvents_68, SceneEvents_69, SceneEvents_70, SceneEvents_71,
                  SceneEvents_72, SceneEvents_73, SceneEvents_74, SceneEvents_75, SceneEvents_76, SceneEvents_77,
                  SceneEvents_78, SceneEvents_79, SceneEvents_80, SceneEvents_81>();
  registry.addAll<SceneEvents_82, SceneEvents_83, SceneEvents_85, SceneEvents_86, SceneEvents_87>();
  registry.addAll<SceneEvents_88, SceneEvents_89, SceneEvents_90, SceneEvents_91, SceneEvents_92>();
  registry.addAll<SceneEvents_93, SceneEvents_94, SceneEvents_95, SceneEvents_96, SceneEvents_97, SceneEvents_98>();
}

}  // namespace scripts
