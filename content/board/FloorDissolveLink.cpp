/*
 * Copies the source material's "_Dissolve" to the target each late update, once both are set.
 */
#include "content/board/FloorDissolveLink.h"

#include "platform/render/MeshRenderer.h"

namespace content::board {

void FloorDissolveLink::OnLateUpdate() {
  if (mSource && mTarget) mTarget->SetFloat("_Dissolve", mSource->GetFloat("_Dissolve"));
}

}  // namespace content::board
