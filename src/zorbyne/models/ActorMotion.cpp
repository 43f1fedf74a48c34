/*
 * Steps an actor through each update and offers one set of position, speed, angle and tween
 * methods over two ways of moving. With a live body the physics body holds the state, and
 * internalUpdate copies its position and angle into realX, realY and realAngle; without one, those
 * fields and xSpeed, ySpeed and rSpeed hold it. innerUpdate drives the step: mouse, collisions and
 * movement, update listeners, then the screen check. getX and setX speak of the left edge, while
 * realX lies half a width plus currOffset further in.
 */
#include "zorbyne/models/Actor.h"

#include <cmath>

#include "box2D/dynamics/B2Body.h"
#include "runtime/KeptArgs.h"
#include "zorbyne/graphics/BitmapAnimation.h"
#include "zorbyne/models/ActorEngine.h"
#include "zorbyne/models/collision/Hitbox.h"
#include "zorbyne/models/collision/Masklist.h"
#include "zorbyne/models/scene/Layer.h"
#include "zorbyne/statics/EngineStatics.h"
#include "zorbyne/utils/Utils.h"
#include "zorbyne/utils/motion/Easing.h"

namespace zorbyne::models {

namespace {
double px(double v) { return EngineStatics::toPhysicalUnits(v); }
double pix(double v) { return EngineStatics::toPixelUnits(v); }
// Truncates to whole milliseconds: 0.25 seconds is 250, and anything below a thousandth is 0.
std::int32_t ms(double seconds) { return static_cast<std::int32_t>(seconds * 1000); }
// Half of an odd size is rounded down, 33 to 16, so whole pixel positions stay whole. Getters and
// setters must share this rounding, or a position set would read back shifted.
double halfFloor(double size) { return std::floor(size * 0.5); }
}  // namespace

// ---- the update step ----

void Actor::innerUpdate(double elapsedTime, bool hudCheck) {
  if (paused || isCamera || dying || dead || destroyed) return;
  // With hudCheck set, screen-anchored and always simulated actors are not stepped by this call.
  if (hudCheck && (isHUD || alwaysSimulate)) return;
  if (whenMousedOver && whenMousedOver->length > 0) runMouseStateMachine();
  // Checked again after each stage that can run scripts, because a listener may destroy the actor
  // and the next stage would use what destroy has dropped.
  if (destroyed) return;
  auto& e = eng();
  const std::int32_t typeKey = typeID;
  // The offset keeps a group id apart from a type id of the same number, since both are keys in
  // the same tables.
  const std::int32_t groupKey = groupID + GROUP_OFFSET;
  // Evaluated anew at each use, so a listener added earlier in the same step is noticed.
  auto wanted = [&] {
    return (whenCollided && whenCollided->length > 0) || e.hasCollisionListeners(typeKey) ||
           e.hasCollisionListeners(groupKey);
  };
  if (physicsMode == NORMAL_PHYSICS && wanted()) handleCollisions();
  if (destroyed) return;
  internalUpdate(elapsedTime, true);
  // Simple physics moves the actor inside internalUpdate, so its collisions are handled after it;
  // those of a physics body are handled before.
  if (physicsMode == SIMPLE_PHYSICS) {
    if (wanted()) handleCollisionsSimple();
    // Runs whether or not anyone listens, so ended collisions do not pile up.
    disposeRemovedCollisionInfo();
  }
  if (destroyed) return;
  // The argument list is built only for listeners that are there.
  if (physicsMode != MINIMAL_PHYSICS && whenUpdated && whenUpdated->length > 0)
    dispatchGuarded(whenUpdated, runtime::KeptArgs{runtime::Dynamic(elapsedTime)}, "whenUpdated");
  if (destroyed) return;
  // The screen test is made only when the actor, its type or its group has a listener for it.
  const auto& pos = e.whenTypeGroupPositionStateChangedEvents;
  if ((whenPositionStateChanged && whenPositionStateChanged->length > 0) ||
      (pos && pos->size() != 0 && (pos->exists(runtime::Dynamic(typeKey)) || pos->exists(runtime::Dynamic(groupKey)))))
    checkScreenState();
}

void Actor::internalUpdate(double elapsedTime, bool advanceAnimation) {
  if (paused) return;
  if (physicsMode != NORMAL_PHYSICS || !body) {
    if (physicsMode == SIMPLE_PHYSICS && !ignoreGravity && !isHUD) {
      // Gravity adds to the speed in thousandths: a gravity of 85 over an elapsedTime of 20 adds
      // 1.7.
      xSpeed += elapsedTime * eng().gravityX * 0.001;
      ySpeed += elapsedTime * eng().gravityY * 0.001;
    }
    if (xSpeed != 0 || ySpeed != 0) {
      // Brings colX and colY in line with the real position before moving from it.
      resetReal(realX, realY);
      // With STEP_SIZE 10, k is 1, and an xSpeed of 5 over an elapsedTime of 10 moves the actor
      // 0.5 pixels. The final false leaves collision checks on.
      double k = 10.0 / EngineStatics::STEP_SIZE;
      moveActorBy(elapsedTime * xSpeed * k * 0.01, elapsedTime * ySpeed * k * 0.01, false);
    }
    if (rSpeed != 0) realAngle += rSpeed * elapsedTime * 0.001;
    // Applied on every step, so an angle set on such an actor lasts only until the next one.
    if (fixedRotation) {
      rSpeed = 0;
      realAngle = 0;
    }
  } else {
    const auto& p = body->getPosition();
    realX = p.x * EngineStatics::physicsScale;
    realY = p.y * EngineStatics::physicsScale;
    resetReal(realX, realY);
    realAngle = body->getAngle() * RAD_TO_DEG;
  }
  // A NaN compares unequal and so counts as a change.
  if (realX != lastX || realY != lastY || realAngle != lastAngle || lastScale.x != realScaleX ||
      lastScale.y != realScaleY)
    updateMatrix = true;
  lastX = realX;
  lastY = realY;
  lastAngle = realAngle;
  lastScale.x = realScaleX;
  lastScale.y = realScaleY;
  if (advanceAnimation && currAnimation) currAnimation->update(elapsedTime);
}

// ---- reading the position ----

double Actor::getX(bool rounded) const {
  // A region is measured by its exact half width, other actors by the floored half and currOffset.
  // For a body at pixel 100 with width 33 and no offset, a region gives 83.5 and a plain actor 84.
  double v = -1;
  if (!EngineStatics::NO_PHYSICS && (isRegion || isTerrainRegion) && body)
    v = pix(body->getPosition().x) - cacheWidth * 0.5;
  else if (!EngineStatics::NO_PHYSICS && physicsMode == NORMAL_PHYSICS && body)
    v = body->getPosition().x * EngineStatics::physicsScale - halfFloor(cacheWidth) - currOffset.x;
  // This test comes last and overrides the ones above, so a region outside normal physics is read
  // from realX.
  if (EngineStatics::NO_PHYSICS || physicsMode != NORMAL_PHYSICS || !body)
    v = realX - halfFloor(cacheWidth) - currOffset.x;
  // Halves round up: 83.5 gives 84 and -0.5 gives 0.
  return rounded ? std::floor(v + 0.5) : v;
}

double Actor::getY(bool rounded) const {
  double v = -1;
  if (!EngineStatics::NO_PHYSICS && (isRegion || isTerrainRegion) && body)
    v = pix(body->getPosition().y) - cacheHeight * 0.5;
  else if (!EngineStatics::NO_PHYSICS && physicsMode == NORMAL_PHYSICS && body)
    v = body->getPosition().y * EngineStatics::physicsScale - halfFloor(cacheHeight) - currOffset.y;
  if (EngineStatics::NO_PHYSICS || physicsMode != NORMAL_PHYSICS || !body)
    v = realY - halfFloor(cacheHeight) - currOffset.y;
  return rounded ? std::floor(v + 0.5) : v;
}

double Actor::getXCenter() const {
  // The body's world centre is its centre of mass, which need not be its position. This branch
  // rounds to whole pixels; the one below does not.
  if (hasLiveBody()) return std::floor(pix(body->getWorldCenter().x) - currOffset.x + 0.5);
  return realX - currOffset.x;
}

double Actor::getYCenter() const {
  if (hasLiveBody()) return std::floor(pix(body->getWorldCenter().y) - currOffset.y + 0.5);
  return realY - currOffset.y;
}

double Actor::getScreenX() const {
  // A HUD actor's position is already in screen terms; for others the camera, kept in scaled
  // pixels, is taken off.
  return isHUD ? getX(true) : getX(true) - EngineStatics::cameraX / EngineStatics::SCALE;
}

double Actor::getScreenY() const {
  return isHUD ? getY(true) : getY(true) - EngineStatics::cameraY / EngineStatics::SCALE;
}

// No units are converted here: the result is the body's velocity or xSpeed as it stands.
double Actor::getXVelocity() const { return hasLiveBody() ? body->getLinearVelocity().x : xSpeed; }
double Actor::getYVelocity() const { return hasLiveBody() ? body->getLinearVelocity().y : ySpeed; }
// The body keeps radians and realAngle degrees, so each of the two angle getters converts one of
// them.
double Actor::getAngle() const { return hasLiveBody() ? body->getAngle() : realAngle * DEG_TO_RAD; }
double Actor::getAngleInDegrees() const { return hasLiveBody() ? body->getAngle() * RAD_TO_DEG : realAngle; }
double Actor::getAngularVelocity() const { return hasLiveBody() ? body->getAngularVelocity() : rSpeed * DEG_TO_RAD; }

// ---- placing ----

void Actor::resetReal(double x, double y) {
  // These four fields belong together: colX and colY are the corner derived from realX and realY,
  // and drawImage places a turned picture by them. Changing the real position alone leaves the
  // corner behind.
  realX = x;
  realY = y;
  colX = realX - halfFloor(cacheWidth) - currOffset.x;
  colY = realY - halfFloor(cacheHeight) - currOffset.y;
}

void Actor::setX(double x, bool resetSpeed, bool noCollision) {
  if (physicsMode == SIMPLE_PHYSICS) {
    // For a width of 32 and no offset, x 100 becomes a realX of 116.
    double target = x + halfFloor(cacheWidth) + currOffset.x;
    // Moves by the difference instead of placing the actor, so collisions on the way can be
    // checked; that happens only with continuousCollision on and noCollision off.
    moveActorBy(target - realX, 0, noCollision || !continuousCollision, false);
  } else if (physicsMode == MINIMAL_PHYSICS || !body) {
    resetReal(x + halfFloor(cacheWidth) + currOffset.x, realY);
  } else {
    // For a region x is taken as the body's position itself, with no half width or offset added.
    double target = (isRegion || isTerrainRegion) ? x : x + halfFloor(cacheWidth) + currOffset.x;
    dummy.x = px(target);
    dummy.y = body->getPosition().y;
    // realX follows the body at the next internalUpdate.
    body->setPosition(dummy);
    // Stops movement on both axes, not only along x.
    if (resetSpeed) body->setLinearVelocity(zero);
  }
  updateMatrix = true;
  // Copies the real position to the drawn one, so smoothMove carries on from there instead of
  // gliding from the old drawn place.
  if (snapOnSet) {
    drawX = realX;
    drawY = realY;
  }
}

void Actor::setY(double y, bool resetSpeed, bool noCollision) {
  if (physicsMode == SIMPLE_PHYSICS) {
    double target = y + halfFloor(cacheHeight) + currOffset.y;
    moveActorBy(0, target - realY, noCollision || !continuousCollision, false);
  } else if (physicsMode == MINIMAL_PHYSICS || !body) {
    resetReal(realX, y + halfFloor(cacheHeight) + currOffset.y);
  } else {
    double target = (isRegion || isTerrainRegion) ? y : y + halfFloor(cacheHeight) + currOffset.y;
    dummy.x = body->getPosition().x;
    dummy.y = px(target);
    body->setPosition(dummy);
    if (resetSpeed) body->setLinearVelocity(zero);
  }
  updateMatrix = true;
  if (snapOnSet) {
    drawX = realX;
    drawY = realY;
  }
}

void Actor::setXY(double x, double y, bool resetSpeed, bool noCollision) {
  if (physicsMode == SIMPLE_PHYSICS) {
    double tx = x + halfFloor(cacheWidth) + currOffset.x;
    double ty = y + halfFloor(cacheHeight) + currOffset.y;
    // Both axes go in one call, so the move is made as a single diagonal and not as two separate
    // ones.
    moveActorBy(tx - realX, ty - realY, noCollision || !continuousCollision, false);
    // A corner that truly lies at 0, 0 comes out the same, so the refresh cannot shift the actor.
    if (colX == 0 && colY == 0) resetReal(realX, realY);
  } else if (physicsMode == MINIMAL_PHYSICS || !body) {
    resetReal(x + halfFloor(cacheWidth) + currOffset.x, y + halfFloor(cacheHeight) + currOffset.y);
  } else {
    bool plain = !(isRegion || isTerrainRegion);
    dummy.x = px(plain ? x + halfFloor(cacheWidth) + currOffset.x : x);
    dummy.y = px(plain ? y + halfFloor(cacheHeight) + currOffset.y : y);
    body->setPosition(dummy);
    if (resetSpeed) body->setLinearVelocity(zero);
  }
  updateMatrix = true;
  if (snapOnSet) {
    drawX = realX;
    drawY = realY;
  }
}

void Actor::setLocation(double x, double y) {
  // Moving the real position first leaves setXY only a short way to go without a body: at x 100
  // and width 32 it moves from 100 to 116, not from the old place.
  realX = x;
  realY = y;
  setXY(x, y, false, true);
}

void Actor::setScreenX(double x) { setX(isHUD ? x : x + EngineStatics::cameraX / EngineStatics::SCALE); }
void Actor::setScreenY(double y) { setY(isHUD ? y : y + EngineStatics::cameraY / EngineStatics::SCALE); }

// ---- velocity, forces, turning ----

void Actor::setXVelocity(double v) {
  if (hasLiveBody()) {
    // Works on a copy of the whole vector so that the y part is kept.
    B2Vec2 lv = body->getLinearVelocity();
    lv.x = v;
    body->setLinearVelocity(lv);
    // A sleeping body is not simulated, so it is woken for the new speed to take effect.
    body->setAwake(true);
  } else {
    xSpeed = v;
  }
}

void Actor::setYVelocity(double v) {
  if (hasLiveBody()) {
    B2Vec2 lv = body->getLinearVelocity();
    lv.y = v;
    body->setLinearVelocity(lv);
    body->setAwake(true);
  } else {
    ySpeed = v;
  }
}

// The angle is in degrees: 90 at speed 5 gives an x speed of about 0 and a y speed of 5.
void Actor::setVelocity(double angle, double speed) {
  setXVelocity(std::cos(angle * DEG_TO_RAD) * speed);
  setYVelocity(std::sin(angle * DEG_TO_RAD) * speed);
}

void Actor::accelerateX(double dv) { setXVelocity(getXVelocity() + dv); }
void Actor::accelerateY(double dv) { setYVelocity(getYVelocity() + dv); }

void Actor::accelerate(double angle, double magnitude) {
  accelerateX(std::cos(angle * DEG_TO_RAD) * magnitude);
  accelerateY(std::sin(angle * DEG_TO_RAD) * magnitude);
}

void Actor::push(double dirX, double dirY, double magnitude) {
  // Without a body the push becomes a change of speed, a hundredth of the magnitude along the unit
  // direction: 200 towards (3, 4) adds 1.2 and 1.6. dummy is shared scratch space, so nothing may
  // rely on its value after the call.
  if (!hasLiveBody()) {
    dummy.set(dirX, dirY);
    dummy.normalize();
    accelerateX(magnitude * dummy.x * 0.01);
    accelerateY(magnitude * dummy.y * 0.01);
    return;
  }
  if (dirX == 0 && dirY == 0) return;
  dummy.set(dirX, dirY);
  dummy.normalize();
  dummy.multiply(magnitude);
  // Applied at the centre of mass, so the push does not turn the body.
  body->applyForce(dummy, body->getWorldCenter());
}

void Actor::pushInDirection(double angle, double magnitude) {
  push(std::cos(angle * DEG_TO_RAD), std::sin(angle * DEG_TO_RAD), magnitude);
}

void Actor::applyImpulse(double dirX, double dirY, double magnitude) {
  if (!hasLiveBody()) {
    dummy.set(dirX, dirY);
    dummy.normalize();
    // Unlike push, the full magnitude is added at once: 5 towards (3, 4) adds 3 and 4.
    accelerateX(magnitude * dummy.x);
    accelerateY(magnitude * dummy.y);
    return;
  }
  if (dirX == 0 && dirY == 0) return;
  dummy.set(dirX, dirY);
  dummy.normalize();
  dummy.multiply(magnitude);
  body->applyImpulse(dummy, body->getWorldCenter());
}

void Actor::applyImpulseInDirection(double angle, double magnitude) {
  applyImpulse(std::cos(angle * DEG_TO_RAD), std::sin(angle * DEG_TO_RAD), magnitude);
}

void Actor::applyTorque(double torque) {
  if (hasLiveBody()) {
    body->applyTorque(torque);
    body->setAwake(true);
  } else if (!fixedRotation) {
    rSpeed -= torque;
  }
}

// The angle is stored in the holder's own unit, radians in the body and degrees in realAngle; 180
// degrees reaches the body as pi.
void Actor::setAngle(double angle, bool inRadians) {
  if (hasLiveBody()) body->setAngle(inRadians ? angle : angle * DEG_TO_RAD);
  else realAngle = inRadians ? angle * RAD_TO_DEG : angle;
  updateMatrix = true;
}

// Adds to the present angle. internalUpdate finds the difference from lastAngle and marks the
// matrix for rebuilding.
void Actor::rotate(double angle, bool inRadians) {
  if (hasLiveBody()) body->setAngle(getAngle() + (inRadians ? angle : angle * DEG_TO_RAD));
  else realAngle += inRadians ? angle * RAD_TO_DEG : angle;
}

// Takes radians, while rSpeed holds degrees: 1 is stored as about 57.3, which internalUpdate turns
// into 57.3 degrees over an elapsedTime of 1000.
void Actor::setAngularVelocity(double w) {
  if (hasLiveBody()) {
    body->setAngularVelocity(w);
    body->setAwake(true);
  } else {
    rSpeed = w * RAD_TO_DEG;
  }
}

void Actor::changeAngularVelocity(double dw) {
  if (hasLiveBody()) {
    body->setAngularVelocity(body->getAngularVelocity() + dw);
    body->setAwake(true);
  } else {
    rSpeed += dw * RAD_TO_DEG;
  }
}

// ---- tweens ----

void Actor::moveTo(double x, double y, double duration, const utils::motion::EasingFunction* easing) {
  if (!tweenProps) return;
  // The tween runs over corner coordinates, the same ones setXY takes, and starts unrounded so the
  // actor does not jump by part of a pixel. Without tweenProps nothing is started.
  tweenProps->xy.tween(getX(false), x, getY(false), y, easing, ms(duration));
}

void Actor::moveBy(double dx, double dy, double duration, const utils::motion::EasingFunction* easing) {
  // Measured from where the actor is now, so a call during a running move does not add to that
  // move's target.
  moveTo(getX(false) + dx, getY(false) + dy, duration, easing);
}

void Actor::growTo(double sx, double sy, double duration, const utils::motion::EasingFunction* easing) {
  if (!tweenProps) return;
  tweenProps->realScaleXY.tween(realScaleX, sx, realScaleY, sy, easing, ms(duration));
}

void Actor::fadeTo(double value, double duration, const utils::motion::EasingFunction* easing) {
  if (!tweenProps) return;
  tweenProps->alpha.tween(alpha, value, easing, ms(duration));
}

void Actor::spinTo(double angle, double duration, const utils::motion::EasingFunction* easing) {
  if (!tweenProps) return;
  tweenProps->angle.tween(getAngleInDegrees(), angle, easing, ms(duration));
}

void Actor::spinBy(double angle, double duration, const utils::motion::EasingFunction* easing) {
  if (!tweenProps) return;
  // Read once, so that start and end share the same base: from 30 degrees a spin by 90 ends at
  // 120.
  double now = getAngleInDegrees();
  tweenProps->angle.tween(now, now + angle, easing, ms(duration));
}

void Actor::cancelTweens() {
  if (tweenProps) tweenProps->cancel();
}

void Actor::updateTweenXY() {
  // A tween may still report after the actor was destroyed, when there is nothing left to move.
  if (destroyed) return;
  double tx = tweenProps->xy.value1, ty = tweenProps->xy.value2;
  if (!hasLiveBody()) {
    // Moves by what is left between the tween's value and the present place, with collisions
    // checked. An actor held up by an obstacle therefore tries to catch up on the next report.
    moveActorBy(tx - getX(false), ty - getY(false), false, false);
    updateMatrix = true;
  } else {
    setXY(tx, ty);
  }
  // Once the move is over, an actor with an offset gets colX and colY worked out again from its
  // final position.
  if (tweenProps->xy.finished && (currOffset.x != 0 || currOffset.y != 0)) resetReal(realX, realY);
}

void Actor::updateTweenAngle() {
  if (destroyed) return;
  if (hasLiveBody()) body->setAngle(tweenProps->angle.value * DEG_TO_RAD);
  else realAngle = tweenProps->angle.value;
  updateMatrix = true;
}

void Actor::updateTweenAlpha() {
  if (destroyed) return;
  alpha = tweenProps->alpha.value;
}

void Actor::updateTweenScaleXY() {
  if (destroyed) return;
  realScaleX = tweenProps->realScaleXY.value1;
  realScaleY = tweenProps->realScaleXY.value2;
  updateBodyScale();
}

// ---- moving towards things ----

void Actor::moveActorTo(double x, double y, bool noCollision, bool lastFlag) {
  // The target is compared with realX and realY, so it names the origin point and not the corner
  // that setXY takes.
  moveActorBy(x - realX, y - realY, noCollision, lastFlag);
}

void Actor::moveActorTowards(double x, double y, double distance, bool noCollision, bool lastFlag) {
  auto& p = *utils::Utils::point;
  p.x = x - realX;
  p.y = y - realY;
  double len = std::sqrt(p.x * p.x + p.y * p.y);
  // Scales the gap to a step of the given length: from (0, 0) towards (30, 40) with distance 10
  // the gap is 50 long and the step is (6, 8). A zero gap stays zero, which avoids dividing by it.
  // The step is not shortened when the target is nearer than distance.
  if (len > 0) {
    p.x = p.x / len * distance;
    p.y = p.y / len * distance;
  }
  moveActorBy(p.x, p.y, noCollision, lastFlag);
}

void Actor::follow(Actor* target) {
  if (!target) return;
  // Without a live body the actor goes to the target's centre with collision checks off. With one,
  // the target must have a body too.
  if (!hasLiveBody()) {
    moveActorBy(target->getXCenter() - realX, target->getYCenter() - realY, true, false);
  } else if (target->body) {
    body->setPosition(target->body->getWorldCenter());
  }
}

// A null target, or a physics target without a body, leaves the actor where it is.
void Actor::followWithOffset(Actor* target, std::int32_t offsetX, std::int32_t offsetY) {
  if (!target) return;
  if (!hasLiveBody()) {
    moveActorBy(target->getXCenter() + offsetX - realX, target->getYCenter() + offsetY - realY, true, false);
  } else if (target->body) {
    B2Vec2 v = target->body->getWorldCenter();
    // The offsets are in pixels and the centre in physics units, so they are converted before
    // adding.
    v.x += px(offsetX);
    v.y += px(offsetY);
    body->setPosition(v);
  }
}

void Actor::anchorToScreen() {
  if (!isHUD) eng().moveActorToLayer(*this, eng().hudLayer);
}

// Has no isHUD test, so an actor can go from the HUD layer to the cover layer; moveActorToLayer
// keeps its scene layer remembered on the way.
void Actor::coverScreen() { eng().moveActorToLayer(*this, eng().coverLayer); }

void Actor::unanchorFromScreen() {
  // The pointer is passed by value, so the move may clear cachedLayer while it runs. If no layer
  // was remembered, the actor stays where it is.
  if (isHUD) eng().moveActorToLayer(*this, cachedLayer);
}

// Gives the distance from the actor's centre to the left or, with farSide, the right edge of the
// hitbox checked last. For a width of 32 and a hitbox from 4 to 24 that is 12 and 8. If the last
// checked mask is not a hitbox, half the width serves for both sides.
double Actor::adjustByWidth(bool farSide) const {
  auto* h = _mask ? dynamic_cast<collision::Hitbox*>(_mask->lastCheckedMask) : nullptr;
  if (!h) return cacheWidth * 0.5;
  return farSide ? cacheWidth * 0.5 - (cacheWidth - (h->_x + h->_width)) : cacheWidth * 0.5 - h->_x;
}

// The same from the centre to the top or bottom edge: a height of 40 with a hitbox from 10 to 40
// gives 10 and 20.
double Actor::adjustByHeight(bool farSide) const {
  auto* h = _mask ? dynamic_cast<collision::Hitbox*>(_mask->lastCheckedMask) : nullptr;
  if (!h) return cacheHeight * 0.5;
  return farSide ? cacheHeight * 0.5 - (cacheHeight - (h->_y + h->_height)) : cacheHeight * 0.5 - h->_y;
}

}  // namespace zorbyne::models
