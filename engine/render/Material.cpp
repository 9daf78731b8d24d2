// Material files name every member they set; anything else in them is refused.
#include "engine/render/Material.h"

#include "engine/render/Texture.h"
#include "engine/scene/AssetStore.h"
#include "engine/scene/ContentError.h"
#include "engine/shared/AssetJson.h"

namespace pr {

// Builds a Material from one JSON source: the member names are checked first, then each member
// that is present replaces the default the class gave it. The texture goes back through the store,
// so loading a material can load a second asset.
std::shared_ptr<Material> Material::load(const AssetSource& src, AssetStore& assets) {
    AssetJson in(src);
    in.allowOnly({"color", "texture", "emission", "colors"});
    auto m = std::make_shared<Material>();
    if (const auto* j = in.find("color")) m->color = in.color(*j, "color");
    if (const auto* j = in.find("emission")) m->emission = in.color(*j, "emission");
    // A null texture means the same as leaving it out.
    if (const auto* j = in.find("texture"); j && !j->is_null()) {
        std::string name = in.text(*j, "texture");
        try {
            m->texture = std::dynamic_pointer_cast<Texture>(assets.load(Texture::kKind, name));
        } catch (const ContentError& e) {
            // Reported again under this material's own member, keeping the store's reason.
            in.fail("texture", std::string("bad texture reference: ") + e.what());
        }
    }
    if (const auto* j = in.find("colors")) {
        if (!j->is_object()) in.fail("colors", "expected an object of named colours");
        for (auto it = j->begin(); it != j->end(); ++it) {
            if (it.key().empty()) in.fail("colors", "a colour property needs a name");
            m->setColor(it.key(), in.color(it.value(), "colors." + it.key()));
        }
    }
    return m;
}

}  // namespace pr
