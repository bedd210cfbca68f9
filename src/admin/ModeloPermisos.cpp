#include "admin/ModeloPermisos.h"

#include "data/Sesion.h"

namespace admin
{

namespace
{

// The row order is also the order of columnas() and textos(), which callers pair by position, and
// predefinir() names rows by number. A mask has one flag per right: "1¶1¶0¶0¶1" lets Acceso, Crear
// and Imprimir apply.
const ModeloPermisos::Area kAreas[ModeloPermisos::kFilas] = {
    {"Profesionales", "1¶1¶1¶1¶1", "KXpermisosProfesionales"},
    {"Doc. Adjuntos", "1¶1¶1¶1¶1", "KXpermisosAdjuntos"},
    {"Doc. Clínicos", "1¶1¶0¶0¶1", "KXpermisosDocumentosClinicos"},
    {"Ocupaciones", "1¶1¶1¶1¶1", "KXpermisosOcupaciones"},
    {"Opciones", "1¶0¶0¶0¶0", "KXpermisosConfiguracion"},
    {"Informes", "1¶0¶0¶0¶0", "KXpermisosInformes"},
    {"Pacientes", "1¶1¶1¶1¶1", "ZUVpermisosPacientes"},
    {"Entidades", "1¶1¶1¶1¶1", "ZUVpermisosEntidades"},
    {"Usuarios", "1¶1¶1¶1¶1", "ZUVpermisosUsuarios"},
    {"Respaldo", "1¶0¶0¶0¶0", "ZUVpermisosRespaldo"},
};

bool filaValida(int fila)
{
    return fila >= 1 && fila <= ModeloPermisos::kFilas;
}

bool derechoValido(int derecho)
{
    return derecho >= 1 && derecho <= ModeloPermisos::kDerechos;
}

} // namespace

const ModeloPermisos::Area &ModeloPermisos::area(int fila)
{
    // A row out of range falls back to the first area, so the array is never read outside its
    // bounds; aplica() tests the range itself and answers false.
    return kAreas[filaValida(fila) ? fila - 1 : 0];
}

QString ModeloPermisos::etiqueta(int fila)
{
    return QString::fromUtf8(area(fila).etiqueta);
}

QString ModeloPermisos::mascara(int fila)
{
    return QString::fromUtf8(area(fila).mascara);
}

QString ModeloPermisos::columna(int fila)
{
    return QString::fromLatin1(area(fila).columna);
}

QStringList ModeloPermisos::columnas()
{
    QStringList r;
    for (int f = 1; f <= kFilas; ++f)
        r << columna(f);
    return r;
}

// For row 5 and right 2, the mask "1¶0¶0¶0¶0" is split, index 1 gives "0", and the right does not
// apply.
bool ModeloPermisos::aplica(int fila, int derecho)
{
    return filaValida(fila) && derechoValido(derecho) &&
           mascara(fila).split(QStringLiteral("¶")).value(derecho - 1) == QLatin1String("1");
}

ModeloPermisos::ModeloPermisos()
{
    limpiar();
}

ModeloPermisos::Celda ModeloPermisos::celda(int fila, int derecho) const
{
    if (!filaValida(fila) || !derechoValido(derecho))
        return Celda::Ninguna;
    return m_celdas[size_t(fila - 1)][size_t(derecho - 1)];
}

// Unlike celda(), this does not check the range: callers must pass a valid row and right.
ModeloPermisos::Celda &ModeloPermisos::en(int fila, int derecho)
{
    return m_celdas[size_t(fila - 1)][size_t(derecho - 1)];
}

ui::ColorVB ModeloPermisos::colorEtiqueta(int fila) const
{
    return concedida(fila, 1) ? kEtiquetaConAcceso : kEtiquetaSinAcceso;
}

// Granting Acceso leaves the other applicable rights not granted, so callers that want them must
// set them afterwards. Cells whose right does not apply are left as they were.
void ModeloPermisos::fijarAcceso(int fila, bool concedido)
{
    if (!aplica(fila, 1)) {
        en(fila, 1) = Celda::NoDisponible;
        return;
    }
    en(fila, 1) = concedido ? Celda::Concedida : Celda::NoConcedida;
    for (int d = 2; d <= kDerechos; ++d) {
        if (aplica(fila, d))
            en(fila, d) = concedido ? Celda::NoConcedida : Celda::NoDisponible;
    }
}

void ModeloPermisos::limpiar()
{
    for (int f = 1; f <= kFilas; ++f) {
        // Every cell is blanked first because fijarAcceso() skips the rights that do not apply.
        for (int d = 1; d <= kDerechos; ++d)
            en(f, d) = Celda::Ninguna;
        fijarAcceso(f, false);
    }
}

void ModeloPermisos::predefinir(const QString &predefinido)
{
    limpiar();
    if (predefinido == QLatin1String("Ninguno"))
        return;
    if (predefinido == QLatin1String("Todos")) {
        for (int f = 1; f <= kFilas; ++f) {
            fijarAcceso(f, true);
            for (int d = 2; d <= kDerechos; ++d) {
                if (aplica(f, d))
                    en(f, d) = Celda::Concedida;
            }
        }
        return;
    }
    // A new account: documents, attachments, occupations and patients.
    for (int f : {2, 3, 4, 7}) {
        fijarAcceso(f, true);
        for (int d = 2; d <= kDerechos; ++d) {
            if (aplica(f, d))
                en(f, d) = Celda::Concedida;
        }
    }
    en(7, 4) = Celda::NoConcedida; // patients are not deleted by default
    // Editar and Eliminar do not apply to clinical documents, yet they show
    // as not available there.
    en(3, 3) = Celda::NoDisponible;
    en(3, 4) = Celda::NoDisponible;
}

void ModeloPermisos::clic(int fila, int derecho)
{
    if (!filaValida(fila) || !derechoValido(derecho))
        return;
    const Celda c = celda(fila, derecho);
    if (derecho == 1) {
        // Switching Acceso off and on again loses the rights the row had: they return as not
        // granted.
        if (c == Celda::Concedida || c == Celda::NoConcedida)
            fijarAcceso(fila, c == Celda::NoConcedida);
        return;
    }
    // Blank and unavailable cells match neither branch, so no right can be granted by a click
    // while its row lacks Acceso.
    if (c == Celda::Concedida)
        en(fila, derecho) = Celda::NoConcedida;
    else if (c == Celda::NoConcedida)
        en(fila, derecho) = Celda::Concedida;
}

void ModeloPermisos::cargar(const QStringList &textos)
{
    limpiar();
    for (int f = 1; f <= kFilas; ++f) {
        bool flags[kDerechos];
        data::Permisos::leerTolerante(textos.value(f - 1), flags);
        // Without Acceso the row's other flags are dropped, so a later texto() passes them all as
        // not granted.
        if (!flags[0] || !aplica(f, 1))
            continue;
        fijarAcceso(f, true);
        for (int d = 2; d <= kDerechos; ++d) {
            if (aplica(f, d) && flags[d - 1])
                en(f, d) = Celda::Concedida;
        }
    }
}

// Blank, not granted and unavailable cells all become false here; the difference between them is
// not stored.
QString ModeloPermisos::texto(int fila) const
{
    bool flags[kDerechos];
    for (int d = 1; d <= kDerechos; ++d)
        flags[d - 1] = concedida(fila, d);
    return data::Permisos::escribir(flags);
}

QStringList ModeloPermisos::textos() const
{
    QStringList r;
    for (int f = 1; f <= kFilas; ++f)
        r << texto(f);
    return r;
}

} // namespace admin
