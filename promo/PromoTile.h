// What the promo banner and the promo icon share: each fetches the feed, takes the next game of its own rotation,
// downloads its image and shows itself once the image has arrived; a tap opens the game and fetches the next.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace pr {

class XmlElement;

class PromoTile : public Behaviour {
public:
    std::string promoText;
    std::string thumbURL;
    std::string link;
    std::string crossPromoXMLUrlIOS = "https://promo.pendulumrush.example/Int_Zant_Apple.xml";
    std::string crossPromoXMLUrlWeb = "https://promo.pendulumrush.example/Int_Zant_Google.xml";
    std::string crossPromoXMLUrlAndroid = "https://promo.pendulumrush.example/Int_Zant_Google.xml";
    Ref<RawImage> promoImage;
    int countAds = 3;

    void onFirstFrame() override;

    void goPromoGame();
    bool ProcessGamesCount(const std::vector<XmlElement>& nodes);
    bool ProcessGames(const std::vector<XmlElement>& nodes);
    Routine fetchFeed();
    Routine setThumb();

protected:
    // The twins differ in these: their text target, their rotation counter, and their log texts.
    virtual Ref<Text>& textTarget() = 0;
    virtual double& pickGame() = 0;
    virtual const char* errorPrefix() const = 0;
    virtual const char* ownGameText() const = 0;

private:
    void setAlpha(float a);
    int skipsInARow_ = 0;
};

}  // namespace pr
