// Several masks joined into one: tests its members in order under the game's group
// collision table and records which member hit. Its own box is the members' union.
#pragma once

#include <map>
#include <vector>

#include "zorbyne/models/collision/Hitbox.h"

namespace zorbyne::models::collision {

class Masklist : public Hitbox {
 public:
  std::vector<MaskRef> _masks;
  std::vector<MaskRef> _temp;
  std::int32_t _count = 0;

  // Group id -> the groups it collides with; when null, the game model's table.
  static inline const std::map<std::int32_t, std::vector<std::int32_t>>* groupsCollidesWith = nullptr;
  // Whether groups a and b collide; when empty, the game model's collision map.
  static inline std::function<bool(std::int32_t, std::int32_t)> collisionMap;

  Masklist(const std::vector<MaskRef>& masks, MaskOwner* parent);

  std::int32_t get_count() const { return _count; }
  MaskRef add(const MaskRef& mask);
  MaskRef remove(const MaskRef& mask);
  void removeAt(std::int32_t index);
  void removeAll();
  MaskRef getMask(std::int32_t index) const;

  void assignTo(MaskOwner* owner) override;
  void update() override;
  bool collide(Mask& other) override;
  bool collideMasklist(Masklist& other) override;

  static bool groupsCollide(std::int32_t a, std::int32_t b);

 private:
  void resolveGroup(Mask& m) const;
};

using MasklistRef = std::shared_ptr<Masklist>;

}  // namespace zorbyne::models::collision
