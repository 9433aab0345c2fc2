#pragma once
// The kinds of board unit and the highlight states of a board slot.
#include <string>

// Stored as its integer value in army strings.
enum class BlockType { Monster = 0, Human = 1 };

enum class BlockState { Normal = 0, Picked = 1, Movable = 2, Mergable = 3, Forbidden = 4 };

inline std::string ToString(BlockType pType) {
  return pType == BlockType::Human ? "Human" : "Monster";
}

inline std::string ToString(BlockState pState) {
  switch (pState) {
    case BlockState::Normal: return "Normal";
    case BlockState::Picked: return "Picked";
    case BlockState::Movable: return "Movable";
    case BlockState::Mergable: return "Mergable";
    case BlockState::Forbidden: return "Forbidden";
  }
  return "Normal";
}
