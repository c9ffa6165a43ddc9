#pragma once
// The ore road's signals: deposits, the bag and the sale.
namespace Core::Ore::Data::Events {
// int ore id: a spawned ore piece was taken out of the world.
struct OnTakeOre {};
// A buried loot view was uncovered by a dig.
struct OnUncoverTreasure {};
// Declared for the analytics of new ore; nothing raises it.
struct OnFundNewOre {};
// int ore id: the first take of an ore kind.
struct OnNewOreDiscovered {};
// The sell station was used.
struct OnSellOresOpen {};
// The sell window's sell button.
struct OnSellAllOresButtonClick {};
// A sale was completed.
struct OnSellOres {};
// int ore id: a taken piece fitted into the bag.
struct OnOreAddedInStorage {};
// A taken piece did not fit into the bag and is lost.
struct OnOreDestroy {};
// The bag was emptied (a sale or death).
struct OnClearStorage {};
} // namespace Core::Ore::Data::Events
