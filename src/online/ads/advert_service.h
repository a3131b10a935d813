#pragma once
// The mobile advert service as the game uses it: a full-screen interstitial and a banner
// docked at the bottom, each created for a unit identifier and loaded with a request. The
// service loads in the background and is only asked, on the main thread, whether the
// interstitial has loaded; it calls nothing back. The desktop has no advert service
// (Services::adverts stays null); the simulated one stands in for a phone's.
#include <memory>
#include <string>

namespace sb {

class DrawList;
class Input;
struct Screen;

// The game sends only default requests: no targeting, keywords or extras.
struct AdRequest {};

class Interstitial {
public:
    virtual ~Interstitial() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual bool loaded() const = 0;
    virtual void show() = 0;  // shows it if it has loaded; a shown advert must be loaded again
};

enum class BannerSize { Standard };  // the service's standard banner (320 x 50 points)
enum class BannerPosition { Bottom };

class Banner {
public:
    virtual ~Banner() = default;
    virtual void load(const AdRequest& request) = 0;
    virtual void hide() = 0;
    virtual void show() = 0;
};

class AdvertService {
public:
    virtual ~AdvertService() = default;
    virtual std::shared_ptr<Interstitial> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<Banner> createBanner(const std::string& unitId, BannerSize size,
                                                 BannerPosition position) = 0;

    // Front-end hooks. A service that draws its own adverts appends them to the frame's
    // screen items, and takes the pointer while a full-screen advert covers the game
    // (true: the game gets no press this frame). A native service does neither.
    virtual void draw(DrawList& list) const { (void)list; }
    virtual bool takePointer(const Input& input, const Screen& screen) { (void)input; (void)screen; return false; }
};

}  // namespace sb
