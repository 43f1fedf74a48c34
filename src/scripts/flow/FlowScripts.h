// Registration of the scene managers, level completion and the menu scenes: each group file registers the classes it
// implements, and registerFlowScripts (Scripts.h) calls these functions.
#pragma once

namespace runtime {
class Registry;
}

namespace scripts {

void registerSceneManager(runtime::Registry& registry);
void registerTwoPlayerSceneManager(runtime::Registry& registry);
void registerPortalsManager(runtime::Registry& registry);
void registerMenuBehaviours(runtime::Registry& registry);
void registerMenuScenes(runtime::Registry& registry);
void registerSceneEvents61(runtime::Registry& registry);
void registerVersusScenes(runtime::Registry& registry);

}  // namespace scripts
