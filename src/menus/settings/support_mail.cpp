// The mail to support, prepared with what support needs to find the player's data.
#include <fmt/format.h>

#include "kit/tressly_lib.h"
#include "menus/settings/option_control.h"
#include "platform/services/desktop.h"
#include "server/url_definition.h"

namespace gorvex {
namespace {

constexpr char subject[] = "お問い合わせ(ゴルヴェクスPRIME)";
// The numbers follow the argument order of the format call in MailToSupport, not the order in the
// text: {5}, the mail domain, comes first here.
constexpr char bodyFormat[] =
    "この度は「ゴルヴェクスPRIME」をご遊戯いただき、ありがとうございます。\nお問い合わせ内容をご記入ください。\n\n"
    "お問い合わせ内容：\n\n\n\n"
    "※迷惑メール設定などで返信メールを受け取れないことがございます。\n"
    "※「{5}」からのメールを受け取れるように設定してください。\n"
    "※以下の情報は問い合わせの確認時に利用いたしますので、そのままにして送信をお願いします。\n"
    "Ver:{0} Type:{1}\nDevice:{2} OS:{3}\nID:{4} ";

}  // namespace

void OptionControl::MailToSupport(const std::string& messageType) {
    const std::string address = URLDefinition::SUPPORT_MAIL;
    // Keeps what follows the @. Without one, find returns npos, npos + 1 wraps to 0, and the whole
    // address is kept.
    const std::string domain = address.substr(address.find('@') + 1);
    const std::string id = TresslyLib::GetUniqueId();
    std::string body =
        fmt::format(bodyFormat, AppVersionName(), messageType, DeviceModel(), OperatingSystemName(), id, domain);
    // An old id is added only when it differs from the current one, and it lands on the ID line
    // that ends the body.
    if (const std::string oldId = GlobalData::instance().oldUserId(); oldId != id) body += " OLD:" + oldId;
    TresslyLib::MailTo(address, subject, body);
}

}  // namespace gorvex
