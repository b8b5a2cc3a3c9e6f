#pragma once

#include <memory>
#include <utility>

namespace engine {

// Whether what was tied to an owner may still run: always when it was tied to none, else while
// the owner's lifetime() has not expired. A null owner pointer means "tied to none", unlike a
// NodeRef, which turns null once its node is gone.
class OwnerLifetime {
  public:
    OwnerLifetime() = default;
    explicit OwnerLifetime(std::weak_ptr<const void> life) : life_(std::move(life)), tied_(true) {}
    template <class Owner>
    requires requires(const Owner* o) { o->lifetime(); }
    static OwnerLifetime of(const Owner* owner) {
        return owner ? OwnerLifetime(owner->lifetime()) : OwnerLifetime();
    }

    bool alive() const { return !tied_ || !life_.expired(); }

  private:
    std::weak_ptr<const void> life_;
    bool tied_ = false;
};

}  // namespace engine
