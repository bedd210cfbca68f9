/*
 * Holds the fields of a structure as rows that callers address from 1 and Qt views from 0. Reads
 * by cell and by view go through one column switch, and cell writes through another, so both sides
 * see the same values. A cell write changes a copy of the record and then stores the whole row,
 * which is where views are told of it. Loading and clearing replace everything in one model reset.
 */
#include "structures/ModeloCampos.h"

namespace structures
{

QString ColCampos::nombre(int columna)
{
    // Must follow the order of the ColCampos positions, since the name is picked by column number.
    // The "ñ" makes the UTF-8 conversion necessary.
    static const char *const nombres[total] = {
        "objINDX", "Campo",   "Titulo",      "Objeto",      "MLateral",    "MSuperior", "TAncho",
        "TAlto",   "Formato", "DatosTamaño", "DatosPREDET", "DatosCONFIG", "Requerido", "Activo"};
    return columna >= 1 && columna <= total ? QString::fromUtf8(nombres[columna - 1]) : QString();
}

ModeloCampos::ModeloCampos(QObject *parent) : QAbstractTableModel(parent) {}

namespace
{

// A column outside the grid falls through the switch and gives an invalid value, so callers need
// not check it.
QVariant valorDe(const CampoRegistro &r, int columna)
{
    switch (columna) {
    case ColCampos::objINDX:
        return r.objINDX;
    case ColCampos::Campo:
        return r.Campo;
    case ColCampos::Titulo:
        return r.Titulo;
    case ColCampos::Objeto:
        return r.Objeto.codigo();
    case ColCampos::MLateral:
        return r.MLateral;
    case ColCampos::MSuperior:
        return r.MSuperior;
    case ColCampos::TAncho:
        return r.TAncho;
    case ColCampos::TAlto:
        return r.TAlto;
    case ColCampos::Formato:
        return r.Formato;
    case ColCampos::DatosTamano:
        return r.Tamano;
    case ColCampos::DatosPREDET:
        return r.DatosPREDET;
    case ColCampos::DatosCONFIG:
        return r.DatosCONFIG;
    case ColCampos::Requerido:
        return r.Requerido;
    case ColCampos::Activo:
        return r.Activo;
    }
    return QVariant();
}

bool escribir(CampoRegistro &r, int columna, const QVariant &valor)
{
    // The four measures only choose their target in the switch and share the conversion after it;
    // the other cases return from inside.
    float *medida = nullptr;
    switch (columna) {
    case ColCampos::objINDX:
        r.objINDX = valor.toInt();
        return true;
    case ColCampos::Campo:
        r.Campo = valor.toString();
        return true;
    case ColCampos::Titulo:
        r.Titulo = valor.toString();
        return true;
    case ColCampos::Objeto:
        r.Objeto = valor.toString();
        return true;
    case ColCampos::MLateral:
        medida = &r.MLateral;
        break;
    case ColCampos::MSuperior:
        medida = &r.MSuperior;
        break;
    case ColCampos::TAncho:
        medida = &r.TAncho;
        break;
    case ColCampos::TAlto:
        medida = &r.TAlto;
        break;
    case ColCampos::Formato:
        r.Formato = valor.toString();
        return true;
    case ColCampos::DatosTamano:
        r.Tamano = valor.toString();
        return true;
    case ColCampos::DatosPREDET:
        r.DatosPREDET = valor.toString();
        return true;
    case ColCampos::DatosCONFIG:
        r.DatosCONFIG = valor.toString();
        return true;
    case ColCampos::Requerido:
        r.Requerido = valor.toBool();
        return true;
    case ColCampos::Activo:
        r.Activo = valor.toBool();
        return true;
    default:
        return false;
    }
    // Numbers are stored directly; anything else, such as typed text, goes through the centimetre
    // reader, and a null value is refused before it.
    if (valor.userType() == QMetaType::Float || valor.userType() == QMetaType::Double ||
        valor.userType() == QMetaType::Int) {
        *medida = valor.toFloat();
        return true;
    }
    return !valor.isNull() && leerCentimetros(valor, medida);
}

} // namespace

QVariant ModeloCampos::celda(int fila, int columna) const
{
    if (fila < 1 || fila > m_filas.size())
        return QVariant();
    return valorDe(m_filas.at(fila - 1), columna);
}

// The value is written to a copy, so a refused one neither alters the row nor appends an empty
// one. With 3 rows, row 4 starts from a default record and is appended, while row 5 is refused.
bool ModeloCampos::fijarCelda(int fila, int columna, const QVariant &valor)
{
    if (fila < 1 || fila > m_filas.size() + 1 || columna < 1 || columna > ColCampos::total)
        return false;
    CampoRegistro r = fila <= m_filas.size() ? m_filas.at(fila - 1) : CampoRegistro();
    if (!escribir(r, columna, valor))
        return false;
    return fijarFila(fila, r);
}

// Outside the list this gives a default record, which looks like an empty field; check the
// position first when the difference matters.
CampoRegistro ModeloCampos::fila(int fila) const
{
    return fila >= 1 && fila <= m_filas.size() ? m_filas.at(fila - 1) : CampoRegistro();
}

bool ModeloCampos::fijarFila(int fila, const CampoRegistro &r)
{
    // An append has to be announced as an inserted row, not as a changed one, so it goes its own
    // way.
    if (fila == m_filas.size() + 1) {
        agregar(r);
        return true;
    }
    if (fila < 1 || fila > m_filas.size())
        return false;
    m_filas[fila - 1] = r;
    Q_EMIT dataChanged(index(fila - 1, 0), index(fila - 1, ColCampos::total - 1));
    return true;
}

void ModeloCampos::agregar(const CampoRegistro &r)
{
    beginInsertRows(QModelIndex(), m_filas.size(), m_filas.size());
    m_filas.append(r);
    endInsertRows();
}

// The rows below move up, so positions held by a caller go stale: after removing row 2, the old
// row 3 is row 2. objINDX values are not renumbered.
bool ModeloCampos::quitarFila(int fila)
{
    if (fila < 1 || fila > m_filas.size())
        return false;
    beginRemoveRows(QModelIndex(), fila - 1, fila - 1);
    m_filas.removeAt(fila - 1);
    endRemoveRows();
    return true;
}

bool ModeloCampos::intercambiar(int a, int b)
{
    if (a < 1 || b < 1 || a > m_filas.size() || b > m_filas.size())
        return false;
    if (a == b)
        return true;
    // Whole records change places, objINDX included. Views hear of two changed rows, not of a
    // move, so a selection stays on its position and does not follow the field.
    std::swap(m_filas[a - 1], m_filas[b - 1]);
    for (int f : {a, b})
        Q_EMIT dataChanged(index(f - 1, 0), index(f - 1, ColCampos::total - 1));
    return true;
}

void ModeloCampos::limpiar()
{
    cargar({});
}

// A reset makes views drop their selection and current cell, so it suits a whole load and not a
// single edit.
void ModeloCampos::cargar(const QVector<CampoRegistro> &filas)
{
    beginResetModel();
    m_filas = filas;
    endResetModel();
}

// The result counts from 1 and can go straight to fila() or celda(); 0 is outside the grid for
// both.
int ModeloCampos::filaDeIndice(int indice) const
{
    for (int i = 0; i < m_filas.size(); ++i)
        if (m_filas.at(i).objINDX == indice)
            return i + 1;
    return 0;
}

int ModeloCampos::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children; without this check a tree view would find the same rows
    // again under each one.
    return parent.isValid() ? 0 : m_filas.size();
}

int ModeloCampos::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColCampos::total;
}

QVariant ModeloCampos::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_filas.size())
        return QVariant();
    const CampoRegistro &r = m_filas.at(index.row());
    // From here on the column counts from 1, as ColCampos does.
    const int columna = index.column() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return valorDe(r, columna);
    case RolIcono:
        // State icon and colour belong to the title's cell alone; the other columns answer with an
        // invalid value.
        return columna == ColCampos::Titulo ? QVariant(iconoEstado(r.Activo)) : QVariant();
    case RolColorVB:
        return columna == ColCampos::Titulo ? QVariant(r.Activo ? kColorActivo : kColorInactivo)
                                            : QVariant();
    }
    return QVariant();
}

bool ModeloCampos::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // A valid index names an existing row, so an edit from a view replaces and never appends. The
    // change signal comes from fijarFila().
    return fijarCelda(index.row() + 1, index.column() + 1, value);
}

QVariant ModeloCampos::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return ColCampos::nombre(section + 1);
    // Row headers are left to Qt, whose default numbers them from 1, matching the positions used
    // here.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace structures
