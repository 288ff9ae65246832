// Keyframe animation: posing the skeleton over time or by an outside angle, and sharing key lists.
#include <algorithm>
#include <cstdint>

#include "ulo/sys/sys.h"
#include "ulo/ulo_model_ms3d.h"

namespace {

// Forward search from k over the keys while their time is below t; k is kept within the list.
int advance(const Keyframe* keys, int count, int k, float t) {
  if (k < 0) k = 0;
  if (k > count) k = count;
  while (k < count && keys[k].time < t) ++k;
  return k;
}

// The value of a key list at time t from search position k; clamp limits the blend to [0, 1].
void sample(const Keyframe* keys, int count, int k, float t, bool clamp, float out[3]) {
  const float* v;
  if (k == 0) {
    v = keys[0].parameter;
  } else if (k >= count) {
    v = keys[count - 1].parameter;
  } else {
    const Keyframe& p = keys[k - 1];
    const Keyframe& c = keys[k];
    float span = c.time - p.time;
    float f = span != 0 ? (t - p.time) / span : 0.0f;
    if (clamp) f = f <= 0 ? 0 : (f >= 1 ? 1 : f);
    for (int i = 0; i < 3; ++i) out[i] = p.parameter[i] + (c.parameter[i] - p.parameter[i]) * f;
    return;
  }
  for (int i = 0; i < 3; ++i) out[i] = v[i];
}

// The joint's pose from its motion t: its relative matrix times t, after its parent's pose (as it
// stands now) when it has a parent.
void pose_joint(const JointState* states, int count, const Joint& j, JointState& s, const Matrix& t) {
  Matrix rel = j.relative;
  rel.postMultiply(t);
  if (j.parent < 0 || j.parent >= count) {
    s.final = rel;
  } else {
    s.final = states[j.parent].final;
    s.final.postMultiply(rel);
  }
}

// Each joint takes the source joint's key lists (one more owner of each) and lets go of its own;
// the key indexes start again from 0.
template <class SourceJoint>
void share_key_lists(Joint* joints, JointState* states, int count, const SourceJoint* source) {
  for (int i = 0; i < count; ++i) {
    JointKeyFrame* k = source[i].keyframe;
    if (k) ++k->refs;
    ULO_ReleaseKeyFrame(joints[i].keyframe);
    joints[i].keyframe = k;
    states[i].currentRotationKeyframe = states[i].currentTranslationKeyframe = 0;
  }
}

}  // namespace

void ULO_model_ms3d::StartAnimation(float first, float last) {
  Restart();
  startTime = FrameToMs(first);
  endTime = FrameToMs(last);
  lastTime = static_cast<int>(ulo_sys::millis32());
}

void ULO_model_ms3d::Animate(float speed) {
  if (!jointStates) return;
  uint32_t elapsed = ulo_sys::millis32() - static_cast<uint32_t>(lastTime);
  Time = static_cast<float>(elapsed) * speed + startTime;
  if (Time > endTime) {
    if (looping) {
      Restart();
      Time = startTime;
    } else {
      Time = endTime;
    }
  }
  for (int i = 0; i < numJoints; ++i) {
    JointState& s = jointStates[i];
    const Joint& j = joints[i];
    const JointKeyFrame* k = j.keyframe;
    if (!k || (k->numRotationKeyframes == 0 && k->numTranslationKeyframes == 0)) {
      s.final = j.absolute;
      continue;
    }
    float trans[3] = {0, 0, 0};
    float rot[3] = {0, 0, 0};
    Matrix t;
    if (k->numTranslationKeyframes > 0 && k->TranslationKeyframes) {
      int idx = advance(k->TranslationKeyframes, k->numTranslationKeyframes, s.currentTranslationKeyframe, Time);
      s.currentTranslationKeyframe = idx;
      sample(k->TranslationKeyframes, k->numTranslationKeyframes, idx, Time, false, trans);
    }
    if (k->numRotationKeyframes > 0 && k->RotationKeyframes) {
      int idx = advance(k->RotationKeyframes, k->numRotationKeyframes, s.currentRotationKeyframe, Time);
      s.currentRotationKeyframe = idx;
      sample(k->RotationKeyframes, k->numRotationKeyframes, idx, Time, true, rot);
      t.setRotationRadians(rot);
    }
    t.setTranslation(trans);
    pose_joint(jointStates, numJoints, j, s, t);
  }
}

bool ULO_model_ms3d::NewtonAnimate(int joint, float* angle) {
  if (!jointStates) return true;
  for (int i = 0; i < numJoints; ++i) {
    const Joint& j = joints[i];
    JointState& s = jointStates[i];
    Matrix t;
    if (i == joint && angle) {
      const JointKeyFrame* k = j.keyframe;
      float r[3] = {0, 0, 0}, p[3] = {0, 0, 0};
      // The key at the current index, the last one once the index has run off the end.
      if (k && k->numRotationKeyframes > 0 && k->RotationKeyframes) {
        int idx = std::clamp(s.currentRotationKeyframe, 0, k->numRotationKeyframes - 1);
        for (int c = 0; c < 3; ++c) r[c] = k->RotationKeyframes[idx].parameter[c];
      }
      if (k && k->numTranslationKeyframes > 0 && k->TranslationKeyframes) {
        int idx = std::clamp(s.currentTranslationKeyframe, 0, k->numTranslationKeyframes - 1);
        for (int c = 0; c < 3; ++c) p[c] = k->TranslationKeyframes[idx].parameter[c];
      }
      float deg[3] = {r[0] - 45, r[1] - 45 + angle[0], r[2] - 45};
      t.setRotationDegrees(deg);
      t.setTranslation(p);
    }
    pose_joint(jointStates, numJoints, j, s, t);
  }
  return true;
}

void ULO_model_ms3d::SetJointAnimation(ULO_joint_animation* source) {
  if (!source || source->numJoints != numJoints || (numJoints > 0 && !source->joints)) return;
  frames = source->frames;
  animFPS = source->animFPS;
  looping = source->looping;
  startTime = FrameToMs(1);
  endTime = FrameToMs(static_cast<float>(frames));
  share_key_lists(joints, jointStates, numJoints, source->joints);
}

void ULO_model_ms3d::SetJointAnimation(ULO_model_ms3d* source) {
  if (!source || source == this || source->numJoints != numJoints) return;
  frames = source->frames;
  animFPS = source->animFPS;
  looping = source->looping;
  startTime = FrameToMs(1);
  endTime = FrameToMs(static_cast<float>(frames));
  share_key_lists(joints, jointStates, numJoints, source->joints);
}
