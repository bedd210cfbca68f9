/*
 * Specialises the shared catalogue window for the `Entidades` table. One array of ten rows drives
 * both the layout of the form and the reading of a record, while the parameters tell the base
 * class which fields are key, name and status. On a save the field texts are gathered in field
 * order and go to an INSERT for a new record, or to an update of the record held as it was read.
 */
#include "admin/ZUVwEntidades.h"

#include "admin/ReglasEntidades.h"
#include "core/Lanzador.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "ui/Aspecto.h"
#include "ui/BotonPlano.h"
#include "ui/Fuentes.h"
#include "ui/Mensajes.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>

namespace admin
{

namespace
{

constexpr int kAncho = 15060;
constexpr int kAlto = 9030;
const char *const kParticular = "Particular";

// The place in the array is the field number less one. Other code names fields by fixed numbers (2
// the name, 5 the mail, 6 the EPS code), so a row cannot move without changing those too.
// `numerico` picks the validator and `ancho` the wider frame.
struct CampoEntidad {
    const char *titulo;
    const char *columna;
    int limite;
    bool requerido;
    bool numerico;
    bool ancho;
};

// Fields 1 to 10 in order; the status field (10) is read-only.
const CampoEntidad kCampos[] = {
    {"NO. &ID", "NoIdentificacion", 13, true, true, false},
    {"&NOMBRE", "Nombre", 50, true, false, true},
    {"&DIRECCIÓN", "Direccion", 50, false, false, true},
    {"&TELÉFONO", "Telefono", 20, false, true, false},
    {"&CORREO ELECTRÓNICO", "CorreoE", 50, false, false, true},
    {"CÓDI&GO EPS O EAPB", "RNumero", 6, false, false, false},
    {"&PERSONA CONTACTO", "Contacto", 50, false, false, true},
    {"TELÉFONO CELU&LAR", "ContactoTelMovil", 20, false, true, false},
    {"TELÉFONO &OTRO", "ContactoTelOtro", 20, false, true, false},
    {"ESTADO", "Activo", 0, true, false, false},
};

} // namespace

// Static because the constructor needs it to build the base, before this object exists. The field
// numbers must agree with the order of `kCampos`.
ParametrosCatalogo ZUVwEntidades::parametros()
{
    ParametrosCatalogo p;
    p.ventana = "ZUVwEntidades";
    p.registro = "la entidad";
    p.codigo = core::VentanaEntidades;
    p.tabla = "Entidades";
    p.columnaClave = "NoIdentificacion";
    p.columnaTexto = "Nombre";
    p.columnaBandera = "Activo";
    p.campos = 10;
    p.claves = {{1, "NoIdentificacion"}, {2, "Nombre"}};
    p.campoClave = 1;
    p.campoNombre = 2;
    p.campoEstado = 10;
    p.estadoActivo = "Disponible";
    p.estadoInactivo = "No disponible";
    return p;
}

void ZUVwEntidades::registrar()
{
    // The right is passed as a pointer to member, so it can be read from the session at each
    // opening and not now, before anyone has signed in.
    registrarConAcceso(core::VentanaEntidades, &data::Sesion::ZUVGLvPermisoEntidadesAcceso,
                       [](QWidget *padre) { return new ZUVwEntidades(padre); });
}

ZUVwEntidades::ZUVwEntidades(QWidget *padre) : VentanaCatalogo(parametros(), padre)
{
    disponer("Entidades", kAncho, kAlto);
    construir();
    // Comes after `construir()` because the set-up reaches `inicializarPropio`, which uses the
    // title of field 6. It is called here and not in the base constructor, where the overrides of
    // this class would not yet be in force.
    proUI_Inicializar();
    // `FormBorder` outlines the whole window, behind every other control.
    borde()->setGeometry(rect());
    borde()->lower();
}

void ZUVwEntidades::construir()
{
    const QValidator *numerico = ReglasEntidades::validadorNumerico(this);
    const QValidator *texto = ReglasEntidades::validadorTexto(this);
    for (int n = 1; n <= 10; ++n) {
        const CampoEntidad &c = kCampos[n - 1];
        // Fields 1 to 6 fill the left column and 7 to 10 the right, each starting at 960 twips:
        // field 6 lands at y = 960 + 1050 * 5 = 6210, field 7 at 960 again, field 10 at 4110.
        const bool primera = n <= 6;
        const int x = primera ? 5550 : 10320;
        const int y = 960 + 1050 * (primera ? n - 1 : n - 7);
        const int anchoBorde = c.ancho ? 4320 : 2460;
        // The status input ends at 10320 + 1635 = 11955, which leaves room inside its frame for
        // the picture placed at x = 12210.
        const int anchoTexto = n == 10 ? 1635 : c.ancho ? 4095 : 2235;
        QLineEdit *entrada = agregarCampo(QString::fromUtf8(c.titulo), x, y, anchoBorde, anchoTexto,
                                          c.limite, c.requerido, c.numerico ? numerico : texto);
        entrada->setReadOnly(n == 10);
    }
    auto *estado = new QLabel(this);
    estado->setAlignment(Qt::AlignCenter);
    ui::Twips::colocar(estado, 12210, 4410, 495, 495);
    setImagenEstado(estado);
}

VentanaCatalogo::Derechos ZUVwEntidades::derechos() const
{
    // The values fill `Derechos` by position: create, edit, delete.
    const data::Sesion &s = data::sesion();
    return {s.ZUVGLvPermisoEntidadesCrear, s.ZUVGLvPermisoEntidadesEditar,
            s.ZUVGLvPermisoEntidadesEliminar};
}

void ZUVwEntidades::inicializarPropio()
{
    // The administrative sibling program asks every payer for its EPS code.
    if (ReglasEntidades::epsRequerido(core::kProducto)) {
        ui::marcarRequerido(itemTitulo(6), true);
        ui::colorTexto(itemTitulo(6), ui::paleta::kPizarraClara);
    }
}

void ZUVwEntidades::llenar(const QSqlRecord &registro)
{
    for (int n = 1; n <= 9; ++n)
        itemText(n)->setText(registro.value(kCampos[n - 1].columna).toString());
    const QVariant activo = registro.value("Activo");
    // A NULL status shows as inactive.
    fijarEstado(!activo.isNull() && activo.toBool());
}

bool ZUVwEntidades::validarPropio()
{
    // Both checks run even when the first fails, so one attempt marks both frames; only the name
    // also brings a message.
    bool ok = true;
    if (!ReglasEntidades::nombreValido(itemText(2)->text())) {
        ui::colorBorde(itemBorde(2), ui::paleta::kRojoFalta);
        ui::Mensajes::informar(this, QString::fromUtf8(ReglasEntidades::kNombreInvalido),
                               ui::IconoMensaje::Exclamacion);
        ok = false;
    }
    if (!ReglasEntidades::correoValido(itemText(5)->text())) {
        ui::colorBorde(itemBorde(5), ui::paleta::kRojoFalta);
        ok = false;
    }
    return ok;
}

QString ZUVwEntidades::protegido(bool eliminando) const
{
    // Compares the name as loaded, not as typed, so retyping the name does not lift the
    // protection. A save is refused only in state 2; a deletion in any state.
    if ((eliminando || modelo().proceso() == 2) && valorCargado(2) == QLatin1String(kParticular))
        return "¡No puede ser! la información de 'Particular' no se puede modificar";
    return QString();
}

QStringList ZUVwEntidades::textos() const
{
    QStringList t;
    for (int n = 1; n <= 10; ++n)
        t << itemText(n)->text();
    return t;
}

data::ResultadoBd ZUVwEntidades::escribir(data::Conexion &c)
{
    if (modelo().proceso() == 1)
        return c.ejecutar(ReglasEntidades::sqlInsertar(), ReglasEntidades::valores(textos(), true));
    // The row is sought as it was read: if the ID was changed from 100 to 101, the update still
    // looks for 100. The flag given to `valores` goes with the statement, so both must change
    // together.
    return filaMostrada().actualizar(c, ReglasEntidades::asignacionesActualizar(),
                                     ReglasEntidades::valores(textos(), false));
}

data::ResultadoBd ZUVwEntidades::borrar(data::Conexion &c, const data::FilaRetenida &fila)
{
    return fila.eliminar(c);
}

QString ZUVwEntidades::claveGuardada() const
{
    // Taken from the form, so a changed ID is shown again under its new value; " 101 " is looked
    // up as "101".
    return itemText(1)->text().trimmed();
}

} // namespace admin
