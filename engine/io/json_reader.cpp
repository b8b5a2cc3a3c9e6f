/*
 * Builds a Variant from the events of nlohmann's SAX parser instead of letting the library
 * assemble the tree. Opening a dictionary or list pushes an entry on a stack, and values go into
 * the top entry. Closing pops the finished container and places it in the one below, until the
 * outermost becomes the root. A parse error stops the run and surfaces as an exception.
 */
#include "engine/io/json_reader.hpp"

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/variant_key_index.hpp"

namespace engine {
namespace {

// Builds the values bottom-up on a stack of its own, so that deep nesting costs memory, not
// the call stack.
class Builder {
  public:
    using Int = Variant::number_integer_t;
    using Unsigned = Variant::number_unsigned_t;
    using Real = Variant::number_float_t;

    bool null() { return place(nullptr); }
    bool boolean(bool v) { return place(v); }
    bool number_integer(Int v) { return place(v); }
    bool number_unsigned(Unsigned v) { return place(v); }
    bool number_float(Real v, const std::string&) { return place(v); }
    bool string(std::string& v) { return place(std::move(v)); }
    bool binary(Variant::binary_t& v) { return place(Variant::binary(std::move(v))); }
    bool start_object(std::size_t) {
        open_.push_back({Variant::object(), {}, {}});
        return true;
    }
    bool key(std::string& k) {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        open_.push_back({Variant::array(), {}, {}});
        return true;
    }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& e) {
        error_ = "at byte " + std::to_string(position) + ": " + e.what();
        return false;
    }

    Variant take() { return std::move(root_); }
    const std::string& error() const { return error_; }

  private:
    // A container still being filled. The key waits here for its value; a nested container gets
    // its own entry, so the outer key survives until the inner one closes.
    struct Open {
        Variant value;
        VariantKeyIndex keys;
        std::string key;
    };

    bool place(Variant v) {
        if (open_.empty()) {
            root_ = std::move(v);
        } else if (Open& top = open_.back(); top.value.is_array()) {
            top.value.get_ref<Variant::array_t&>().push_back(std::move(v));
        } else {
            // A repeated key gets its existing slot and overwrites it: {"a":1,"b":2,"a":3} ends as
            // a = 3, b = 2.
            top.keys.slot(top.value, std::move(top.key)) = std::move(v);
        }
        return true;
    }
    bool close() {
        // Moved out before the pop destroys the entry; only then is the parent on top for place().
        Variant done = std::move(open_.back().value);
        open_.pop_back();
        return place(std::move(done));
    }

    std::vector<Open> open_;
    Variant root_;
    std::string error_;
};

}  // namespace

Variant JsonReader::parse(std::string_view text) {
    Builder builder;
    if (!Variant::sax_parse(text, &builder))
        throw std::runtime_error("malformed JSON " + builder.error());
    return builder.take();
}

}  // namespace engine
