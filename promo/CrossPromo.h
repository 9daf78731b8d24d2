// The full-screen promotion of the maker's other games: fetches the feed, takes the next game of the rotation and
// its image, and shows it above every other canvas when asked; a tap opens the game, a close fetches the next.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace pr {

class WebRequest;
class XmlElement;

class CrossPromo : public Behaviour {
public:
    // The rotation counter, one for every CrossPromo for the life of the engine.
    struct Statics {
        double pickGame = 0.0;
    };
    static Statics& statics();

    std::string promoText;
    std::string thumbURL;
    std::string link;
    std::string crossPromoXMLUrlIOS = "https://promo.pendulumrush.example/Int_Zant_Apple.xml";
    std::string crossPromoXMLUrlWeb = "https://promo.pendulumrush.example/Int_Zant_Google.xml";
    std::string crossPromoXMLUrlAndroid = "https://promo.pendulumrush.example/Int_Zant_Google.xml";
    std::shared_ptr<WebRequest> thumbRequest;
    Ref<Canvas> thisCanv;
    Ref<Text> txtTitle;
    Ref<RawImage> imgPromo512;
    bool network = false;
    int countAds = 3;
    // Shown when a game's image could not be downloaded; may be unset.
    std::shared_ptr<Texture> fallbackImage;

    void onFirstFrame() override;

    // Raised at each showing asked for: whether it came up, or nothing was ready yet (offline, or the feed or its
    // picture not in).
    Signal<bool> showAsked;

    void requestOrlimAds();
    void showOrlimAds();
    void goPromoGame();
    void closePromoGame();
    // Up on the screen now: its canvas enabled and the promotion drawn at full strength.
    bool isShown() const;
    // False (with the fault logged) when an element is bad; the fetch stops there.
    bool ProcessGamesCount(const std::vector<XmlElement>& nodes);
    bool ProcessGames(const std::vector<XmlElement>& nodes);
    Routine fetchFeed();
    Routine setThumb();

private:
    // The first step's links: the parent's canvas and the title and image targets (found by name when unset).
    bool linkTargets();
    void raiseAboveEveryCanvas();
    void setAlpha(float a);
    void fault(const std::string& why) const;
    // The texture of the finished download, made once per download.
    std::shared_ptr<Texture> downloadedImage();

    std::shared_ptr<WebRequest> imageOf_;
    std::shared_ptr<Texture> image_;
    // Own-game skips since the player last tapped, closed or the object started.
    int skipsInARow_ = 0;
};

}  // namespace pr
