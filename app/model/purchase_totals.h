// The purchase totals that Grand Total writes to the status window.
//
// The walk over the name index adds up the stored line totals of the items
// marked for purchase, each sum a double; these functions turn that sum and
// the sales-tax rate into the status lines. Nothing is rounded before it is
// formatted: the only rounding is that of "%.2f" (in the C locale, whatever
// the process locale), so the printed tax and total need not add up to the
// printed grand total in the last cent.

#ifndef QUILLCART_APP_MODEL_PURCHASE_TOTALS_H_
#define QUILLCART_APP_MODEL_PURCHASE_TOTALS_H_

#include <string>
#include <vector>

// The line that opens the totals (after an empty line).
inline constexpr char GRAND_TOTAL_HEADING[] =
    "Viewing total cost of the objects selected for purchase.";

// True for a stored purchase flag that marks the item: 'Y' or 'y'.
bool IsMarkedForPurchase(char flag);

struct PurchaseTotals {
  double beforeTax = 0.0;
  double tax = 0.0;    // 0 when there is no tax rate
  double grand = 0.0;  // beforeTax when there is no tax rate
  bool taxed = false;  // salesTax was above 0
};

// salesTax is a percentage; a rate of 0 or below means no tax.
PurchaseTotals ComputePurchaseTotals(double purchaseTotal, double salesTax);

// The lines after the heading, each without its line break:
// "TOTAL BEFORE TAX = $x.xx", then "SALES TAX = $x.xx" and
// "GRAND TOTAL = $x.xx", or "No sales tax value set in config file.".
std::vector<std::string> GrandTotalLines(double purchaseTotal, double salesTax);

#endif  // QUILLCART_APP_MODEL_PURCHASE_TOTALS_H_
