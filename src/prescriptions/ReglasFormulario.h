#pragma once

#include <QDate>
#include <QString>
#include <QVector>

namespace prescriptions
{

// One row of the designer's drop-down table: the list it belongs to (1 font,
// 2 size, 3 date format, 4 paper orientation) and the text it offers.
struct FilaLista {
    int lista = 0;
    QString texto;
};

// The 40 rows of the four drop-downs, in table order; the date formats show
// `fecha` in each sample format followed by the format's name in parentheses.
QVector<FilaLista> listasFormulario(const QDate &fecha);

// The date format a text of the date drop-down stands for: what lies inside
// its first "(...)" when there is something there, else the whole text.
QString formatoDeTexto(const QString &texto);

// A preview label's font Tag: "Open Sans;11", the size with two digits.
QString tagFuente(const QString &fuente, int puntos);
// The parts of a Tag, split at its last ";" (so a font name may hold one).
QString fuenteDeTag(const QString &tag);
// The size of a Tag, 0 when its size part is no whole number.
int puntosDeTag(const QString &tag);
// A stored or listed size ("8", "11", "20"); 0 when the text is no size.
int leerPuntos(const QString &texto);

// Centimetre fields of the pre-printed sheet.
namespace Posicion
{
constexpr float kMinimo = 0.7f;
constexpr float kMaximo = 27.0f;
// Room for a grouped number with a decimal ("1.234,5"): a longer limit would
// cut "1.500" to "1.50", another place than the one typed, with no word.
constexpr int kLargo = 7;
// The text a field takes at once when what it holds is neither a number nor
// on the way to one (core::medidaEnCurso()): letters pasted in.
QString reemplazo();
// A stored centimetre text, as this program and its earlier builds wrote it
// (core::leerNumeroGuardado): "," and "." are both the decimal mark, so "1.5"
// and "1,5" are 1,5 cm; when both appear, the last one is.
bool centimetros(const QString &texto, double *cm);
// What a field holds (typed, pasted, or the "#0.0" form the window wrote): a
// number a person wrote, so "1.500" is 1500 and "1,5" or "1.5" is 1,5.
bool escritos(const QString &texto, double *cm);
// The check on leaving a field: a number from 0,7 to 27 inclusive.
bool aceptable(const QString &texto);
// Why the field titled `titulo` refuses `texto`, or "" when it takes it.
QString motivo(const QString &titulo, const QString &texto);
// The value of a field (0 when it holds no number), in single precision.
float valor(const QString &texto);
// The stored and shown form, one decimal and the comma: "5,0".
QString texto(float cm);
// The spinners: a tenth more (below 27) or less (above 0,7); false, and the
// text unchanged, at the limit or when the text is no number.
bool subir(QString *texto);
bool bajar(QString *texto);

// The eight places of the pre-printed sheet in the fields' order: date left
// and top, patient left and top, text left, top, width and height (cm).
struct Lugares {
    float cm[8] = {};
};
// The fields (0 to 7, in that order) whose place does not fit an upright
// (13.5 x 21.5 cm) or lying sheet: a date or patient starting past an edge,
// a text whose box ends past one (its width or height is marked).
QVector<int> fueraDeLaHoja(const Lugares &lugares, bool vertical);
} // namespace Posicion

// The size step buttons: one point more up to 30 (from no size the smallest
// size, 8), one less down to 8. False, and `texto` unchanged, at the limit.
bool subirPuntos(QString *texto);
bool bajarPuntos(QString *texto);

} // namespace prescriptions
