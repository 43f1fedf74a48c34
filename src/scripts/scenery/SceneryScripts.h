// Registration of the scenery and decoration actors: each group file registers the classes it implements,
// and registerSceneryScripts (Scripts.h) calls these functions.
#pragma once

namespace runtime {
class Registry;
}

namespace scripts {

void registerRecolouredScenery(runtime::Registry& registry);
void registerDecorations(runtime::Registry& registry);

}  // namespace scripts
