#pragma once

#include "engine/ui/container.hpp"

namespace engine {

// Each child at its minimum size, centred (on whole units, so that text stays sharp).
class CenterContainer : public Container {
  public:
    explicit CenterContainer(std::string name = "CenterContainer") : Container(std::move(name)) {}
    const char* typeName() const override { return "CenterContainer"; }

  protected:
    glm::vec2 contentMinimumSize() const override;
    void arrangeChildren() override;
};

}  // namespace engine
