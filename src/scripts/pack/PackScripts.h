// Registration of the behaviour pack: each area (pack/<area>/) registers its classes
// in its <Area>Behaviors.cpp, and registerPackScripts (Scripts.h) calls these functions.
#pragma once

namespace runtime {
class Registry;
}

namespace scripts {

void registerPlayerBehaviors(runtime::Registry& registry);
void registerTimeBehaviors(runtime::Registry& registry);
void registerSceneBehaviors(runtime::Registry& registry);
void registerSavingBehaviors(runtime::Registry& registry);
void registerDialogBehaviors(runtime::Registry& registry);
void registerEffectsBehaviors(runtime::Registry& registry);
void registerItemsBehaviors(runtime::Registry& registry);
void registerProgressionBehaviors(runtime::Registry& registry);
void registerEventsBehaviors(runtime::Registry& registry);

}  // namespace scripts
