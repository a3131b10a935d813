#pragma once
// The cross-promotion panel: a small screen panel that advertises one of the maker's
// other apps. Before the first frame it downloads the list of apps, draws one by the
// weights (never this game itself), downloads its picture and shows it with the panel's
// frame and caption; a tap then opens the app's store page. Until a picture has arrived
// the panel stays hidden and taps do nothing. One list request and at most one picture
// request per scene start; nothing is retried.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/component.h"
#include "host/handle.h"
#include "online/http/http_client.h"
#include "host/routine.h"

namespace sb {

struct Image;
class TypeRegistry;
class UiImage;

class LoadCustomAd final : public Component {
public:
    Ref<UiImage> imageToDisplay;  // shows the downloaded picture
    ObjectRef text;               // the caption; its text is switched on with the picture
    ObjectRef okvir;              // the frame; activated with the picture

    void start() override;
    void onPictureUrlClick();  // bound to the panel's tap

    // The downloaded picture once it is shown (RGBA, top row first); null before.
    std::shared_ptr<const Image> picture() const { return picture_; }
    bool loadedImg() const { return loadedImg_; }
    const std::string& pressUrl() const { return pressUrl_; }
    const std::string& listAddress() const { return url2; }
    bool downloading() const { return http_ && http_->activeCount() > 0; }

    // Opens the store page; the system's browser unless a test puts something else here.
    std::function<bool(std::string_view)> openAddress;

    // The one header the list request sends, as the maker's server expects it.
    static constexpr const char* kUserAgent =
        "User-Agent: Mozilla / 5.0(Windows NT 10.0; WOW64) AppleWebKit / 537.36(KHTML, like Gecko) "
        "Chrome / 55.0.2883.87 Safari / 537.36";

private:
    friend void registerLoadCustomAd(TypeRegistry&);
    Routine GetTextFromWWW();
    Routine loadSpriteImageFromUrl(std::string URL, std::string urlGame);
    void showPanel();

    std::string urlPic[5], imgPic[5];
    int imgNum[5] = {};
    bool loadedImg_ = false;
    std::string pressUrl_;
    std::string textFromWWW;
    std::string url2;  // the list address
    bool loadedText = false;

    std::unique_ptr<HttpClient> http_;
    std::shared_ptr<const Image> picture_;
};

void registerLoadCustomAd(TypeRegistry& registry);

}  // namespace sb
