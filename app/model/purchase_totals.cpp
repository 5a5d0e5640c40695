/*
 * Turns a summed purchase total and a sales-tax percentage into totals and status lines;
 * GrandTotalLines formats exactly what ComputePurchaseTotals returns.
 */
#include "app/model/purchase_totals.h"

#include "app/model/number_text.h"

bool IsMarkedForPurchase(char flag) { return flag == 'Y' || flag == 'y'; }

PurchaseTotals ComputePurchaseTotals(double purchaseTotal, double salesTax) {
  PurchaseTotals t;
  t.beforeTax = purchaseTotal;
  t.grand = purchaseTotal;
  // A salesTax of 0 or below skips this block, so tax stays 0 and grand equals the sum.
  if (salesTax > 0.0) {
    // For example, 20.00 at 6 percent gives rate 0.06, tax 1.2 and grand 21.2.
    const double rate = salesTax / 100.0;
    t.tax = rate * purchaseTotal;
    t.grand = t.tax + purchaseTotal;
    t.taxed = true;
  }
  return t;
}

std::vector<std::string> GrandTotalLines(double purchaseTotal, double salesTax) {
  const PurchaseTotals t = ComputePurchaseTotals(purchaseTotal, salesTax);
  std::vector<std::string> lines;
  lines.push_back("TOTAL BEFORE TAX = $" + FormatFixed2(t.beforeTax));
  if (t.taxed) {
    lines.push_back("SALES TAX = $" + FormatFixed2(t.tax));
    lines.push_back("GRAND TOTAL = $" + FormatFixed2(t.grand));
  } else {
    lines.push_back("No sales tax value set in config file.");
  }
  return lines;
}
