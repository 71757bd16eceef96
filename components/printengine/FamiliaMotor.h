#pragma once
// The product family a print engine serves. The attached-documents family
// carries a shorter box-code conversion table and the previous year's
// reinvestment coefficients; everything else is the same code.

namespace printengine {

enum class FamiliaMotor { General, DocumentosAnexos };

} // namespace printengine
