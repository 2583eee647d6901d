#pragma once
// The splash: after 3 seconds it loads the menu scene asynchronously and shows the real load's
// progress as "Loading N%" until the menu takes over.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class AsyncOperation;
class Text;

class SplashManager : public Component {
public:
    static void Register();

    bool deletePrefs = false;
    Ref<Text> m_Text;

    void Start() override;
    // Starts loading the menu now; a second press while a load runs is ignored.
    void LoadButton();
    bool isLoading() const { return loading_; }
    // "Loading 45%" for a progress of 0.45 (halves to even).
    static std::string ProgressText(float progress);

private:
    Routine Splash();
    Routine LoadScene();
    bool loading_ = false;
    std::shared_ptr<AsyncOperation> op_;
};
