/*
 * Builds the boot scene in code and hands its parts to the components that drive it. Build creates
 * the console and the service holders first, then a "Boot" object whose controller, presenter and
 * error message receive pointers to the screens as they are made. BuildLoginScreens adds the
 * account screens and popups to any canvas and stores them in the given presenter, so it can serve
 * other scenes too. Clicks reach the presenter through weak references, and it works the screens
 * through the pointers stored here.
 */
#include "content/BootScene.h"

#include "content/ConsoleContent.h"
#include "content/GameServices.h"
#include "content/UiKit.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/boot/CloudSavingService.h"
#include "framework/boot/GameServicesController.h"
#include "framework/console/ConsoleAuthenticator.h"
#include "framework/startup/BootController.h"
#include "framework/startup/BootScreenErrorMessage.h"
#include "framework/startup/UIBootLoginPresenter.h"

namespace content {

using engine::Vec2;
using engine::Ref;
using Game::Presenters::UIBootLoginPresenter;
namespace kit = content::ui;

namespace {

// The listener holds a Ref instead of a plain pointer and tests it on each click, so a button that
// outlives its presenter does nothing. P must be UIBootLoginPresenter or a class derived from it,
// because the method pointer belongs to that class.
template <class P>
void OnClick(engine::Button& button, P& presenter, void (UIBootLoginPresenter::*method)()) {
  button.OnClick.AddListener([ref = Ref<P>(&presenter), method] {
    if (ref) (ref.Get()->*method)();
  });
}

// What a caller needs after Popup returns: root is the full-canvas shade, the object to switch on
// and off, and box is the panel that takes the buttons. Both are references into the scene, so
// they own nothing.
struct PopupParts {
  engine::SceneObject& root;
  engine::RectTransform& box;
};

// Builds the part the three popups share and leaves the buttons to the caller. The title and
// message labels start empty and are written straight into the caller's references, here the
// presenter's fields, so the presenter can set the text each time it shows the popup.
PopupParts Popup(const std::string& name, engine::Component& canvas, Ref<engine::Text>& title,
                 Ref<engine::Text>& message) {
  auto& shade = kit::Fill(name, canvas);
  shade.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.55f});
  auto& box = kit::Panel("Box", shade, {0.5f, 0.5f}, {0, 0}, {960, 520});
  auto& boxRect = *box.GetSceneObject().GetComponent<engine::RectTransform>();
  // With anchor and pivot both at the middle, a zero offset centres the 960 by 520 box on the
  // canvas.
  boxRect.SetPivot({0.5f, 0.5f});
  title = &kit::Label("Title", boxRect, {0.5f, 1}, {0, -36}, {880, 70}, "", 46);
  message = &kit::Label("Message", boxRect, {0.5f, 0.5f}, {0, 30}, {860, 220}, "", 32);
  message->SetWordWrap(true);
  return {shade.GetSceneObject(), boxRect};
}

}  // namespace

// Everything is built and wired while active, and switched off together at the end. A second call
// with the same presenter would replace its pointers with the newer screens. _initScreen and
// _loadingScreen are not set here; a caller that has such screens assigns them itself.
engine::SceneObject& BuildLoginScreens(engine::Component& canvas, UIBootLoginPresenter& presenter) {
  // The login screen.
  auto& login = kit::Panel("Login Screen", canvas, {0.5f, 0.5f}, {0, -40}, {900, 760});
  auto& loginRect = *login.GetSceneObject().GetComponent<engine::RectTransform>();
  loginRect.SetPivot({0.5f, 0.5f});
  kit::Label("Title", loginRect, {0.5f, 1}, {0, -30}, {800, 70}, "Entrar", 52);
  auto& email = kit::Field("Email", loginRect, {0.5f, 1}, {0, -130}, {760, 84}, "Email",
                           engine::InputContentType::EmailAddress);
  auto& password = kit::Field("Password", loginRect, {0.5f, 1}, {0, -236}, {760, 84}, "Senha",
                              engine::InputContentType::Password);
  auto& loginButton = kit::PushButton("Login", loginRect, {0.5f, 1}, {0, -350}, {760, 92}, "Entrar");
  // Two half-width buttons share this row: 368 wide and centred at -196 and 196, they cover -380
  // to -12 and 12 to 380, which matches the 760 of the button above with a gap of 24.
  auto& registerButton = kit::PushButton("Open Register", loginRect, {0.5f, 1}, {-196, -462}, {368, 84},
                                         "Criar conta", kit::kQuietButtonColor, 30);
  auto& resetButton = kit::PushButton("Reset Password", loginRect, {0.5f, 1}, {196, -462}, {368, 84},
                                      "Esqueci a senha", kit::kQuietButtonColor, 30);
  auto& guestButton = kit::PushButton("Guest", loginRect, {0.5f, 1}, {0, -566}, {760, 84},
                                      "Jogar como convidado", kit::kQuietButtonColor, 30);
  // Zero alpha leaves only the caption visible, so the button reads as a link. It hangs from the
  // panel's bottom edge, unlike the rows above, which are measured from the top.
  auto& privacyButton = kit::PushButton("Privacy Policy", loginRect, {0.5f, 0}, {0, 24}, {500, 56},
                                        "Política de privacidade", {0, 0, 0, 0}, 24);
  OnClick(loginButton, presenter, &UIBootLoginPresenter::TryLogin);
  OnClick(registerButton, presenter, &UIBootLoginPresenter::OpenRegister);
  OnClick(resetButton, presenter, &UIBootLoginPresenter::ResetPassword);
  OnClick(guestButton, presenter, &UIBootLoginPresenter::TryLoginAsGuest);
  OnClick(privacyButton, presenter, &UIBootLoginPresenter::LoadPrivacyPolicy);

  // The register screen.
  auto& reg = kit::Panel("Register Screen", canvas, {0.5f, 0.5f}, {0, -40}, {900, 820});
  auto& regRect = *reg.GetSceneObject().GetComponent<engine::RectTransform>();
  regRect.SetPivot({0.5f, 0.5f});
  kit::Label("Title", regRect, {0.5f, 1}, {0, -30}, {800, 70}, "Criar conta", 52);
  auto& username = kit::Field("Username", regRect, {0.5f, 1}, {0, -124}, {760, 80}, "Nome de usuário",
                              engine::InputContentType::Standard);
  auto& regEmail = kit::Field("Email", regRect, {0.5f, 1}, {0, -220}, {760, 80}, "Email",
                              engine::InputContentType::EmailAddress);
  auto& regPass = kit::Field("Password", regRect, {0.5f, 1}, {0, -316}, {760, 80}, "Senha",
                             engine::InputContentType::Password);
  // A separate field from the first password, handed over as PassVerifyRegisterInput; nothing here
  // compares the two.
  auto& regVerify = kit::Field("Verify Password", regRect, {0.5f, 1}, {0, -412}, {760, 80}, "Repita a senha",
                               engine::InputContentType::Password);
  auto& registerSubmit = kit::PushButton("Register", regRect, {0.5f, 1}, {0, -528}, {760, 92}, "Registrar");
  auto& registerBack = kit::PushButton("Back", regRect, {0.5f, 1}, {0, -640}, {760, 84}, "Voltar",
                                       kit::kQuietButtonColor, 30);
  OnClick(registerSubmit, presenter, &UIBootLoginPresenter::TryRegister);
  OnClick(registerBack, presenter, &UIBootLoginPresenter::CloseRegister);

  // The loading popup (a call is under way).
  auto& loadingPopup = kit::Fill("Loading Popup", canvas);
  // The shade covers the whole canvas and is the parent of both the box and the text, so switching
  // this one object hides all of it.
  loadingPopup.GetSceneObject().AddComponent<engine::Image>().SetColor({0, 0, 0, 0.45f});
  kit::Panel("Box", loadingPopup, {0.5f, 0.5f}, {0, 0}, {520, 160});
  kit::Label("Text", loadingPopup, {0.5f, 0.5f}, {0, 0}, {500, 80}, "Aguarde...", 40);

  // The three popups.
  auto popup = Popup("Popup", canvas, presenter.PopupTitle, presenter.PopupMessage);
  auto& popupOk = kit::PushButton("Ok", popup.box, {0.5f, 0}, {0, 40}, {400, 88}, "OK");
  OnClick(popupOk, presenter, &UIBootLoginPresenter::ClosePopup);

  auto createPopup = Popup("Create Account Popup", canvas, presenter.CreateAccountPopupTitle,
                            presenter.CreateAccountPopupMessage);
  // The two 400-wide buttons sit at -210 and 210, covering -410 to -10 and 10 to 410, inside the
  // box's half width of 480.
  auto& createYes = kit::PushButton("Create Account", createPopup.box, {0.5f, 0}, {-210, 40}, {400, 88},
                                    "Criar conta");
  auto& createNo = kit::PushButton("Close", createPopup.box, {0.5f, 0}, {210, 40}, {400, 88}, "Fechar",
                                   kit::kQuietButtonColor);
  OnClick(createYes, presenter, &UIBootLoginPresenter::ClosePopupAndLoadCreateAccount);
  // ClosePopup is also the handler of the plain popup's OK button, so it has to work whichever of
  // the two is open.
  OnClick(createNo, presenter, &UIBootLoginPresenter::ClosePopup);

  auto firstBoot = Popup("First Boot Popup", canvas, presenter.FirstBootPopupTitle, presenter.FirstBootPopupMessage);
  auto& firstYes = kit::PushButton("Create Account", firstBoot.box, {0.5f, 0}, {-210, 40}, {400, 88},
                                   "Criar conta");
  auto& firstNo = kit::PushButton("Close", firstBoot.box, {0.5f, 0}, {210, 40}, {400, 88}, "Continuar",
                                  kit::kQuietButtonColor);
  OnClick(firstYes, presenter, &UIBootLoginPresenter::ClosePopupAndLoadCreateAccount);
  // The first-boot popup closes through its own handler, while its other button shares
  // ClosePopupAndLoadCreateAccount with the popup above. A change to that method affects both.
  OnClick(firstNo, presenter, &UIBootLoginPresenter::CloseFirstBootPopup);

  // The popup pointers take the shade, not the box, so hiding a popup also removes its dimming.
  presenter._loginScreen = &login.GetSceneObject();
  presenter._registerScreen = &reg.GetSceneObject();
  presenter._loadingPopup = &loadingPopup.GetSceneObject();
  presenter._popUpScreen = &popup.root;
  presenter._createAccountPopUpScreen = &createPopup.root;
  presenter._firstBootPopupScreen = &firstBoot.root;
  // The login identifier is the email field, so the account is looked up by what is typed there
  // and not by the user name of the register form.
  presenter.IdInput = &email;
  presenter.PassInput = &password;
  presenter.UsernameRegisterInput = &username;
  presenter.EmailRegisterInput = &regEmail;
  presenter.PassRegisterInput = &regPass;
  presenter.PassVerifyRegisterInput = &regVerify;

  // A new screen or popup must be added to this list, or it will be visible as soon as the scene
  // starts.
  for (auto* o : {&login.GetSceneObject(), &reg.GetSceneObject(), &loadingPopup.GetSceneObject(), &popup.root,
                  &createPopup.root, &firstBoot.root})
    o->SetActive(false);
  return login.GetSceneObject();
}

// The console comes first because the controller needs a component from its root further down.
void BootScene::Build(engine::Scene&) {
  auto& consoleRoot = BuildConsole();
  // A top-level object of its own, so the services do not hang under the "Boot" object that
  // carries the screens.
  auto& services = engine::SceneObject::Create("Boot Services");
  services.AddComponent<Game::Services::CloudSavingService>();
  services.AddComponent<Game::Services::GameServicesController>();
  BuildGameServices();

  auto& root = engine::SceneObject::Create("Boot");
  // Opened before the first component is added and closed by EndBuilding after the last pointer is
  // set. Keep new components and their wiring between the two calls.
  engine::World::Get().BeginBuilding(root);
  auto& boot = root.AddComponent<Game::Controllers::BootController>();
  auto& presenter = root.AddComponent<UIBootLoginPresenter>();
  auto& errorMessage = root.AddComponent<Game::Presenters::BootScreenErrorMessage>();
  boot._consoleAuthenticator = consoleRoot.GetComponent<taConsole::ConsoleAuthenticator>();
  boot._errorMessage = &errorMessage;

  auto& canvas = kit::MakeCanvas("Boot Canvas", 10, &root.GetTransform());
  auto& background = kit::Fill("Background", canvas);
  background.GetSceneObject().AddComponent<engine::Image>().SetColor({0.05f, 0.06f, 0.09f, 1});

  // The splash: the logo until the login screen is due.
  auto& splash = kit::Fill("Splash", canvas);
  kit::Label("Logo", splash, {0.5f, 0.5f}, {0, 120}, {1400, 200}, "RideCity", 150).SetColor(kit::kButtonColor);
  kit::Label("Tagline", splash, {0.5f, 0.5f}, {0, -10}, {1400, 60}, "Entregas, empinadas e a cidade inteira", 40);
  // The controller gets only the splash and the error message; the other screens belong to the
  // presenter.
  boot._bootScreen = &splash.GetSceneObject();

  // The boot message: a spinner line, then the growing text of the start-up.
  auto& loadingLine = kit::Label("Loading", canvas, {0.5f, 0}, {0, 120}, {900, 50}, "Carregando...", 34);
  auto& messageRect = kit::Rect("Boot Message", canvas, {0, 0}, {40, 30}, {1100, 220});
  // Lower-left alignment keeps the newest line at the bottom while earlier text moves up inside
  // the 220-high rectangle.
  auto& response = kit::Label("Response", messageRect, {0, 0}, {0, 0}, {1100, 220}, "", 24,
                              engine::TextAnchor::LowerLeft);
  response.SetColor({1, 1, 1, 0.6f});
  // The spinner line and the message block are separate objects, so either can be shown without
  // the other.
  errorMessage._loading = &loadingLine.GetSceneObject();
  errorMessage._message = &messageRect.GetSceneObject();
  errorMessage._response = &response;

  // The first screen: log in or play as a guest.
  auto& init = kit::Fill("Init Screen", canvas);
  auto& initEnter = kit::PushButton("Login", init, {0.5f, 0.5f}, {0, -140}, {560, 96}, "Entrar com a conta");
  auto& initGuest = kit::PushButton("Guest", init, {0.5f, 0.5f}, {0, -260}, {560, 96}, "Jogar como convidado",
                                    kit::kQuietButtonColor);
  // Written out instead of using OnClick because the click takes two steps: hide the first screen,
  // then show the login. _initScreen is assigned further down, which works because it is read at
  // click time.
  initEnter.OnClick.AddListener([ref = Ref<UIBootLoginPresenter>(&presenter)] {
    if (!ref) return;
    if (ref->_initScreen) ref->_initScreen->SetActive(false);
    ref->OnShowLoginScreen();
  });
  OnClick(initGuest, presenter, &UIBootLoginPresenter::TryLoginAsGuest);

  // The loading screen (after the save is loaded) and the loading popup (a call is under way).
  auto& loadingScreen = kit::Fill("Loading Screen", canvas);
  // Fully opaque and the same colour as the background, so it covers the screens beneath without a
  // visible change of backdrop.
  loadingScreen.GetSceneObject().AddComponent<engine::Image>().SetColor({0.05f, 0.06f, 0.09f, 1});
  kit::Label("Text", loadingScreen, {0.5f, 0.5f}, {0, 0}, {1200, 90}, "Carregando a sua casa...", 56);
  // The returned login screen is not needed, since the presenter already holds it as _loginScreen.
  BuildLoginScreens(canvas, presenter);
  presenter._initScreen = &init.GetSceneObject();
  presenter._loadingScreen = &loadingScreen.GetSceneObject();
  // Only the loading screen is switched off here. The splash, the loading line, the boot message
  // and the first screen stay as created.
  loadingScreen.GetSceneObject().SetActive(false);
  engine::World::Get().EndBuilding(root);
}

}  // namespace content
