#pragma once
// The one design of both games' localization: a handler that loads the table
// of the chosen language from the scene's text assets, rewrites every fixed
// label and picture of the scene, and answers lookups for texts built in code.
//
// Each game instantiates it once, in its own namespace:
//
//   struct Languages {
//       using Langauge = LudoClassic::Langauge;               // the game's value order
//       static constexpr std::array<std::string_view, 2> kNames{"FR", "EN"};  // index = value
//       static constexpr Langauge kFrench = Langauge::FR;
//       static constexpr Langauge kFallback = Langauge::EN;   // for a language we do not have
//       static constexpr std::string_view kLogName = "LanguageHandler";
//   };
//   class LanguageHandler : public GameCommon::LanguageHandlerCore<LanguageHandler, LanguageTextController, Languages>
//
// The static members belong to each instantiation, so the two games share no
// state. Main thread only.

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Common/CallbackList.h"
#include "Common/IStartable.h"
#include "Common/Localization/LanguageKeyAndValue.h"
#include "Common/Localization/LanguageTables.h"
#include "Common/Localization/TextAsset.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"

namespace GameCommon {

template <class Derived, class Controller, class Languages>
class LanguageHandlerCore : public engine::Component, public IStartable {
public:
    using Langauge = typename Languages::Langauge;

    // The handler that answers lookups for its game: the live one.
    static inline Derived* instance = nullptr;
    // The current language's name ("FR" or "EN"), for the whole process: a later
    // scene starts in the language last chosen.
    static inline std::string currentLanguage;
    // Called after the language changed, so that texts built in code are rebuilt.
    static inline CallbackList<> forceDynamicTextStrAct;

    bool isInitialPhase = true;
    Langauge selectLanguage = Langauge{};
    // One table per language, at index = the language's value (scene content).
    std::vector<TextAsset> languageTextAssets;
    // Every localized label and picture of the scene.
    std::vector<Controller*> allGameText;
    LanguageKeyAndValue languageKeyAndValue;

    LanguageHandlerCore() = default;
    ~LanguageHandlerCore() override { Retire(); }

    void CustomStart() override {
        if (IsDestroyed())
            return;
        // One handler per scene: a second one that starts replaces the first, so
        // that lookups are always answered by a live handler.
        if (instance != nullptr && instance != Self()) {
            Derived* earlier = instance;
            earlier->Object().RemoveComponent(*earlier);
        }
        instance = Self();
        live_ = this;
        if (currentLanguage.empty())
            currentLanguage = LanguageTables::LaunchLanguage();
        SetSelectLanguage(currentLanguage);
        LoadLocalizationFile();
        SelectLanguage(LanguageName(selectLanguage));
        isInitialPhase = false;
    }

    // Selects a language by name, ignoring case; a name we have no table for
    // selects the fallback language. Reloads the table and rebuilds the texts
    // built in code when the language changed.
    void SetSelectLanguage(std::string_view language) {
        Langauge chosen = Languages::kFallback;
        if (const auto index = LanguageTables::ParseName(language, Languages::kNames)) {
            chosen = static_cast<Langauge>(*index);
        } else {
            engine::Log::Warning(Languages::kLogName, "No table for language \"" + std::string(language) +
                                                          "\"; showing " + std::string(LanguageName(chosen)));
        }
        const bool changed = chosen != selectLanguage;
        selectLanguage = chosen;
        currentLanguage = std::string(LanguageName(chosen));
        if (changed) {
            LoadLocalizationFile();
            if (!forceDynamicTextStrAct.Empty())
                forceDynamicTextStrAct.Invoke();
        }
    }

    // Selects a language and rewrites every label (the language panel's buttons
    // call it). After start-up, naming the language already shown rewrites nothing.
    void SelectLanguage(std::string_view language) {
        const bool refresh = isInitialPhase || language != LanguageName(selectLanguage);
        SetSelectLanguage(language);
        ShowSelectedLanguage(language);
        if (refresh)
            LanguageHandling();
    }

    void LoadLocalizationFile() {
        const auto index = static_cast<std::size_t>(selectLanguage);
        reportedMissing_.clear();
        if (index >= languageTextAssets.size()) {
            engine::Log::Error(Languages::kLogName, "No text asset for " + GetFileName());
            languageKeyAndValue = {};
            return;
        }
        languageKeyAndValue = LanguageTables::Parse(languageTextAssets[index], Languages::kLogName);
    }

    std::string GetFileName() const { return LanguageTables::AssetName(LanguageName(selectLanguage)); }

    // During start-up the labels are rewritten one frame later, once every
    // controller of the scene has found its widget; afterwards at once.
    void LanguageHandling() {
        if (isInitialPhase) {
            CallAfter(
                std::string(kLanguageHandlingCall), 0.0, [this] { ApplyTable(); }, engine::TimeKind::Real);
        } else {
            ApplyTable();
        }
    }

    // The text of `key` in the current language, or the empty text. A key the
    // table lacks is logged once per table.
    static std::string GetDynamicTextString(std::string_view key) {
        Derived* handler = instance;
        if (handler == nullptr) {
            if (!reportedNoHandler_) {
                reportedNoHandler_ = true;
                engine::Log::Warning(Languages::kLogName, "No language handler for the text " + std::string(key));
            }
            return {};
        }
        return handler->Lookup(key);
    }

    static std::string_view LanguageName(Langauge language) {
        const auto index = static_cast<std::size_t>(language);
        return index < Languages::kNames.size() ? Languages::kNames[index] : std::string_view();
    }

    // Scene building: makes `label` localized by `key` and lists it here.
    Controller& AddTextController(engine::SceneObject& label, std::string key) {
        Controller& controller = label.AddComponent<Controller>();
        controller.key = std::move(key);
        Register(controller);
        return controller;
    }

    // Lists a controller the scene made itself; it leaves the list when destroyed.
    void Register(Controller& controller) {
        if (std::ranges::find(allGameText, &controller) == allGameText.end())
            allGameText.push_back(&controller);
        // Compared as the shared base: a controller may leave from its destructor,
        // when only that base is left of it.
        using Base = typename Controller::Core;
        controller.JoinHandler([this](const Base* gone) {
            std::erase_if(allGameText, [gone](Controller* c) { return static_cast<const Base*>(c) == gone; });
        });
    }

    // Scene building: the game's tables from the scene bundle the launcher loaded.
    void LoadTextAssetsFromSceneBundle() {
        languageTextAssets = LanguageTables::LoadFromSceneBundle(Languages::kNames, Languages::kLogName);
    }

protected:
    static constexpr std::string_view kLanguageHandlingCall = "LanguageHandling";

    // What the game shows of the selection once a language is selected.
    virtual void ShowSelectedLanguage(std::string_view /*language*/) {}

    void OnDestroyed() override { Retire(); }

private:
    Derived* Self() { return static_cast<Derived*>(this); }

    std::string Lookup(std::string_view key) {
        if (const std::string* text = LanguageTables::FirstText(languageKeyAndValue.textStringList, key))
            return *text;
        if (reportedMissing_.emplace(key).second)
            engine::Log::Warning(Languages::kLogName,
                                 "No text for the key " + std::string(key) + " in " + GetFileName());
        return {};
    }

    void ApplyTable() {
        // A copy: a label's rewrite must not disturb the walk if it changes the list.
        const std::vector<Controller*> controllers = allGameText;
        for (Controller* controller : controllers) {
            if (std::ranges::find(allGameText, controller) != allGameText.end() && !controller->IsDestroyed())
                controller->Localization(languageKeyAndValue.textStringList, selectLanguage);
        }
    }

    // Also runs from the destructor, for a handler that never woke; it compares
    // addresses only, through live_, since the derived part may be gone by then.
    void Retire() {
        if (live_ == this) {
            live_ = nullptr;
            instance = nullptr;
        }
        for (Controller* controller : allGameText)
            controller->ForgetHandler();
        allGameText.clear();
    }

    static inline const LanguageHandlerCore* live_ = nullptr;
    // A lookup without a handler is reported once, not on every frame that asks.
    static inline bool reportedNoHandler_ = false;
    std::set<std::string, std::less<>> reportedMissing_;
};

}  // namespace GameCommon
