#pragma once
// The language of Qt's own texts (an edit's context menu, standard buttons,
// the command line's help).

// Loads Qt's French translations into the running application object and
// makes French the default locale, whatever the user's locale: the whole game
// speaks French. False when there is no application object or the
// translations are not installed (Qt's texts then stay in English).
bool InstallFrenchTranslations();
