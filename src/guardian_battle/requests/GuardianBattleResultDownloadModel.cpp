/*
 * Copies the caller's arguments into the model, so later changes to the caller's own struct do not
 * reach the request.
 */
#include "guardian_battle/requests/GuardianBattleResultDownloadModel.h"

GuardianBattleResultDownloadModel* GuardianBattleResultDownloadModel::create(const GuardianBattleResultDownloadArgs& args)
{
    auto* model = new GuardianBattleResultDownloadModel();
    model->m_args = args;
    return engine::autoreleaseIfInitialised(model, model->init());
}
