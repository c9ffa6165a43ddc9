/*
 * Calls the steps back to back within one call, so a restart or asynchronous status changes
 * nothing here.
 */
#include "Korvex/Scripts/ImplementMethodInitLauncher.h"

#include "Korvex/Scripts/IControlEntity.h"

namespace Korvex {

void ImplementMethodInitLauncher::InvokeInitMethods(IControlEntity& controlEntity) {
    (void)controlEntity.PreInit();
    (void)controlEntity.Initing();
    (void)controlEntity.PostInit();
}

} // namespace Korvex
